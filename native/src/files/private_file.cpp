/*
 * Keeps cache files private. A folder counts only if it is a real directory owned by the effective
 * user with no group or other permission bits. A file is replaced by writing a fresh mkstemp file
 * beside it and renaming that file over the old name.
 */
#include "files/private_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "files/descriptor.h"

namespace calyphon::files {

bool is_private_folder(const std::string& folder) {
  // lstat: a link planted in place of the folder could lead anywhere.
  struct stat info {};
  // 077 masks the group and other bits: a folder with mode 0750 leaves 050 and is refused.
  return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & 077) == 0;
}

bool make_private_folder(const std::string& parent, const std::string& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(parent, ignored);
  // mkdir's result is not checked, because an existing folder fails with EEXIST; the check that
  // follows decides either way.
  mkdir(folder.c_str(), 0700);
  return is_private_folder(folder);
}

bool replace_privately(const std::string& path, const std::string& bytes) {
  std::string scratch = path + ".XXXXXX";
  int fd = mkstemp(scratch.data());
  if (fd < 0) return false;
  bool written = pwrite_all(fd, bytes, 0) == 0;
  written = close(fd) == 0 && written;
  // When the write or the close fails, or the rename does not happen, the scratch file is unlinked
  // and `path` is left alone.
  if (written && rename(scratch.c_str(), path.c_str()) == 0) return true;
  unlink(scratch.c_str());
  return false;
}

}  // namespace calyphon::files
