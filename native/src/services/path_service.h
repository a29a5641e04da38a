#pragma once
// "path": path texts, worked out lexically (nothing is looked up on disk).
//   basename {path, ext?} -> the last component, without `ext` when it ends in it
//   dirname {path} -> the parent folder
//   extname {path} -> the extension without its dot; rejected when there is none
//   is_absolute {path} -> bool
//   join {paths: [..]} -> the components joined; an absolute one starts over
//   normalize {path} -> "." and ".." folded, repeated and trailing separators dropped
//   resolve {paths: [..]} -> join, made absolute against the working folder, normalised
//   resolve_directory {directory, path?} -> a known folder, with `path` joined onto it. Folders:
//     "audio", "cache", "config", "data", "localData", "document", "download", "picture",
//     "public", "video", "resource", "temp", "appConfig", "appData", "appLocalData",
//     "appCache", "appLog", "desktop", "executable", "home", "runtime", "template"

#include <optional>
#include <string>
#include <vector>

#include "common/result.h"
#include "services/command_service.h"

namespace calyphon::services {

class PathService : public CommandService {
 public:
  explicit PathService(std::string app_identifier);
};

std::string normalize_path(const std::string& path);
std::string join_paths(const std::vector<std::string>& parts);
Result<std::string> known_directory(const std::string& name, const std::string& app_identifier);

}  // namespace calyphon::services
