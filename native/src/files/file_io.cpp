#include "files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/regular_file.h"

namespace calyphon::files {
namespace {

// The system reads a path only up to its first NUL; a path holding one names no file.
int stat_path(const std::string& path, struct stat& st) {
  if (path.find('\0') != std::string::npos) {
    errno = ENOENT;
    return -1;
  }
  return ::stat(path.c_str(), &st);
}

}  // namespace

bool path_exists(const std::string& path) {
  struct stat st {};
  return stat_path(path, st) == 0;
}

bool is_directory(const std::string& path) {
  struct stat st {};
  return stat_path(path, st) == 0 && S_ISDIR(st.st_mode);
}

bool is_regular_file(const std::string& path) {
  struct stat st {};
  return is_regular_file(path, st);
}

bool is_regular_file(const std::string& path, struct stat& status) {
  return stat_path(path, status) == 0 && S_ISREG(status.st_mode);
}

Result<std::string> read_file_bytes(const std::string& path, std::uint64_t limit) {
  return read_regular_file(path, limit);
}

}  // namespace calyphon::files
