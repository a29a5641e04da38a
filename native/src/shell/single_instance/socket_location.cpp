/*
 * Picks the instance socket's path: the runtime folder when the environment gives an absolute one,
 * else a per-user folder under /tmp. Either is accepted only if it passes is_private_folder and
 * the whole path fits a Unix socket address.
 */
#include "shell/single_instance/socket_location.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace calyphon::shell::single_instance {
namespace {

constexpr const char* kSocketName = "com.quillmoor.calyphon.instance";

Result<std::string> fallback_folder() {
  std::string folder = "/tmp/calyphon-" + std::to_string(geteuid());
  // An existing folder is accepted here; is_private_folder later rejects it if another user owns
  // it or it is open to others.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return Error{"cannot create " + folder};
  }
  return folder;
}

}  // namespace

bool is_private_folder(const std::string& folder) {
  struct stat info {};
  // lstat: a link planted in place of the folder could lead anywhere.
  if (lstat(folder.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

Result<std::string> instance_socket_path() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder;
  if (runtime != nullptr && runtime[0] == '/') {
    folder = runtime;
  } else {
    auto made = fallback_folder();
    if (!made) return made;
    folder = std::move(made).value();
  }
  if (!is_private_folder(folder)) return Error{folder + " is not a private folder of this user"};
  std::string path = folder + "/" + kSocketName;
  // Equal length is also refused, leaving room for the terminating NUL.
  if (path.size() >= sizeof(sockaddr_un::sun_path)) return Error{"the socket path " + path + " is too long"};
  return path;
}

}  // namespace calyphon::shell::single_instance
