/*
 * Opens files for the library's commands only when they are regular files, and checks the kind on
 * the open descriptor so a FIFO or device is turned away before any read. read_regular_file builds
 * on open_regular_file and reads the whole file into memory under a byte limit. check_regular_file
 * serves callers that hold only a path.
 */
#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/os_error.h"

namespace calyphon::files {
namespace {

std::string size_text(std::uint64_t bytes) {
  // Whole mebibytes print as such: 64 * kMiB gives "64 MiB", while 1000 gives "1000 bytes".
  return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB" : std::to_string(bytes) + " bytes";
}

Error too_large(std::uint64_t limit) { return Error{"The file is too large: more than " + size_text(limit)}; }

}  // namespace

bool is_resource_exhaustion(int code) { return code == EMFILE || code == ENFILE || code == ENOMEM; }

Result<Descriptor> open_regular_file(const std::string& path, int* errno_out) {
  // O_NONBLOCK keeps the open itself from waiting for a writer on a FIFO. O_NOCTTY stops a
  // terminal device from becoming the controlling terminal.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) {
    // errno is saved before anything else can overwrite it.
    const int code = errno;
    if (errno_out != nullptr) *errno_out = code;
    return os_error(code);
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return os_error(errno);
  if (!S_ISREG(st.st_mode)) return Error{kNotRegularFile};
  // Reads of a regular file never wait anyway; clear the flag so that none is ever refused.
  const int flags = ::fcntl(file.fd, F_GETFL);
  // If F_GETFL fails the flag stays set, and the descriptor is still returned.
  if (flags >= 0) (void)::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK);
  return file;
}

Status check_regular_file(const std::string& path) {
  struct stat st {};
  // A failed stat, such as for a missing path, falls through to Ok.
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return Error{kNotRegularFile};
  return Ok{};
}

Result<std::string> read_regular_file(const std::string& path, std::uint64_t limit) {
  auto file = open_regular_file(path);
  if (!file) return Error{file.error()};
  struct stat st {};
  if (::fstat(file.value().fd, &st) != 0) return os_error(errno);
  // The size is checked before the reserve, so an oversized file is refused without allocating.
  // kNoLimit lets any size through.
  if (static_cast<std::uint64_t>(st.st_size) > limit) return too_large(limit);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(file.value().fd, buffer, sizeof buffer);
    if (n < 0) {
      // A read interrupted by a signal is simply retried.
      if (errno == EINTR) continue;
      return os_error(errno);
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same bound.
    if (bytes.size() + static_cast<std::size_t>(n) > limit) return too_large(limit);
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace calyphon::files
