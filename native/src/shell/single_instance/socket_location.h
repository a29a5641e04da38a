#pragma once
// Where the instance socket lives: in the user's runtime folder ($XDG_RUNTIME_DIR), or, without
// one, in a folder of our own under /tmp. Either folder is used only when it is the user's own
// and closed to everyone else, because whoever can reach the socket can hand the program files.

#include <string>

#include "common/result.h"

namespace calyphon::shell::single_instance {

// The socket's path, or why no safe place exists.
Result<std::string> instance_socket_path();

// Whether `folder` is a real directory owned by this user with no access for group or others.
bool is_private_folder(const std::string& folder);

}  // namespace calyphon::shell::single_instance
