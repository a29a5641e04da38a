/*
 * Reads whole files and replaces a file's contents by writing a scratch file beside the target and
 * renaming it over the target. A replacement resolves the target, checks that it may be written,
 * creates a scratch name that no other file holds, copies the old permission bits, writes and
 * syncs every byte, and only then renames. Any failing step removes the scratch file and leaves
 * the target as it was. Descriptor closes each descriptor on every return path.
 */
#include "metadata/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <utility>

#include "common/os_error.h"
#include "metadata/path_parts.h"
#include "metadata/text.h"

namespace calyphon::metadata {
namespace {

// Closes a descriptor when the scope ends, whatever path it ends by.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// 0 once every byte is written, else the errno of the failed write.
int write_all(int fd, std::string_view bytes) {
  // A write may take fewer bytes than asked, so the loop goes on from where the last write
  // stopped; an interrupted write is retried rather than reported.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

std::string scratch_name(const std::string& target) {
  // Seeded once per thread from random_device, so threads do not share generator state.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const auto parent = parent_dir(target);
  const auto name = file_name(target);
  std::string folder = parent ? *parent : std::string();
  if (!folder.empty() && !folder.ends_with('/')) folder += '/';
  // The scratch file lies in the target's own folder, so the rename stays on one file system. For
  // example, "/music/a.mp3" gives "/music/.a.mp3.123456789.tmp". With no parent folder the name is
  // relative, and with no file name "file" stands in.
  return folder + "." + std::string(name.value_or("file")) + "." + std::to_string(random() % 1000000000) + ".tmp";
}

}  // namespace

bool path_exists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0;
}

bool is_directory(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_regular_file(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Result<std::string> read_file_bytes(const std::string& path) {
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return os_error(errno);
  std::string bytes;
  char buffer[64 * 1024];
  // Reads in 64 KiB steps until read answers 0 at end of file, retrying interrupted reads.
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return os_error(errno);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

Result<std::string> read_utf8_file(const std::string& path) {
  auto bytes = read_file_bytes(path);
  // A read error passes through unchanged; only bytes that were read are checked as UTF-8.
  if (bytes && !is_valid_utf8(bytes.value())) return Error{"stream did not contain valid UTF-8"};
  return bytes;
}

int replace_file_errno(const std::string& path, std::string_view contents) {
  std::string target = path;
  struct stat st{};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists) {
    std::error_code ec;
    // Links are resolved first, so the rename replaces the file the link points to and not the
    // link itself.
    target = std::filesystem::canonical(path, ec).string();
    if (ec) return ec.value();
    // The user's read-only bit is a refusal to have the file changed; a rename would ignore it.
    Descriptor probe{::open(target.c_str(), O_WRONLY | O_CLOEXEC)};
    if (probe.fd < 0) return errno;
  }
  std::string scratch;
  Descriptor out;
  // O_EXCL refuses any name that already exists. A clash draws a new name, up to 16 times, and
  // then the call gives up with EEXIST; any other open error ends it at once.
  for (int attempt = 0; attempt < 16 && out.fd < 0; ++attempt) {
    scratch = scratch_name(target);
    out.fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out.fd < 0 && errno != EEXIST) return errno;
  }
  if (out.fd < 0) return EEXIST;
  int err = 0;
  if (exists && ::fchmod(out.fd, st.st_mode & 07777) != 0) err = errno;
  if (err == 0) err = write_all(out.fd, contents);
  // The bytes reach the disk before the rename makes them the file, and an error from close counts
  // too, so the rename happens only after every byte is stored.
  if (err == 0 && ::fsync(out.fd) != 0) err = errno;
  if (::close(std::exchange(out.fd, -1)) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(scratch.c_str(), target.c_str()) != 0) err = errno;
  if (err != 0) ::unlink(scratch.c_str());
  return err;
}

Status replace_file(const std::string& path, std::string_view contents) {
  if (int err = replace_file_errno(path, contents); err != 0) return os_error(err);
  return Ok{};
}

}  // namespace calyphon::metadata
