/*
 * Implements the "path" commands with std::filesystem's lexical operations, and maps folder names
 * to real folders. normalize_path is the common last step for basename, dirname, extname, join,
 * resolve and resolve_directory. known_directory asks GLib for the XDG and user special folders,
 * appends the app identifier for the app* names, and reads /proc/self/exe for the program's own
 * folder. The constructor copies the identifier into the resolve_directory handler.
 */
#include "services/path_service.h"

#include <glib.h>

#include <filesystem>

namespace calyphon::services {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> special(GUserDirectory which) {
  const char* dir = g_get_user_special_dir(which);
  // GLib gives null when the user has no such special folder set; known_directory reports that as
  // not set.
  if (!dir) return std::nullopt;
  return dir;
}

}  // namespace

std::string normalize_path(const std::string& path) {
  if (path.empty()) return ".";
  // lexically_normal folds "a/./b/../c" to "a/c" but keeps a trailing separator ("a/b/" stays
  // "a/b/"), which the loop below strips while keeping a lone "/".
  std::string out = fs::path(path).lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out.empty() ? "." : out;
}

std::string join_paths(const std::vector<std::string>& parts) {
  fs::path joined;
  // operator/= starts over at an absolute part, so {"a", "/b", "c"} joins to "/b/c".
  for (const auto& part : parts) joined /= part;
  return normalize_path(joined.string());
}

Result<std::string> known_directory(const std::string& name, const std::string& app_identifier) {
  const std::string home = g_get_home_dir();
  std::optional<std::string> dir;
  if (name == "audio")
    dir = special(G_USER_DIRECTORY_MUSIC);
  else if (name == "cache")
    dir = g_get_user_cache_dir();
  else if (name == "config")
    dir = g_get_user_config_dir();
  else if (name == "data" || name == "localData")
    dir = g_get_user_data_dir();
  else if (name == "document")
    dir = special(G_USER_DIRECTORY_DOCUMENTS);
  else if (name == "download")
    dir = special(G_USER_DIRECTORY_DOWNLOAD);
  else if (name == "picture")
    dir = special(G_USER_DIRECTORY_PICTURES);
  else if (name == "public")
    dir = special(G_USER_DIRECTORY_PUBLIC_SHARE);
  else if (name == "video")
    dir = special(G_USER_DIRECTORY_VIDEOS);
  else if (name == "desktop")
    dir = special(G_USER_DIRECTORY_DESKTOP);
  else if (name == "template")
    dir = special(G_USER_DIRECTORY_TEMPLATES);
  else if (name == "temp")
    dir = g_get_tmp_dir();
  else if (name == "home")
    dir = home;
  else if (name == "runtime")
    dir = g_get_user_runtime_dir();
  else if (name == "appConfig")
    dir = std::string(g_get_user_config_dir()) + "/" + app_identifier;
  else if (name == "appData" || name == "appLocalData")
    dir = std::string(g_get_user_data_dir()) + "/" + app_identifier;
  else if (name == "appCache")
    dir = std::string(g_get_user_cache_dir()) + "/" + app_identifier;
  else if (name == "appLog")
    dir = std::string(g_get_user_state_dir()) + "/" + app_identifier + "/logs";
  else if (name == "executable" || name == "resource") {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    // Any error from read_symlink leaves dir unset, so "executable" and "resource" then fail as
    // not set.
    if (!ec) dir = exe.parent_path().string();
  } else {
    return Error{"unknown directory " + name};
  }
  if (!dir) return Error{"the " + name + " folder is not set on this system"};
  return *dir;
}

PathService::PathService(std::string app_identifier) : CommandService("path") {
  answering("basename", [](auto&, const ServiceArgs& a, auto&) -> Result<Json> {
    std::string base = fs::path(normalize_path(a.text("path"))).filename().string();
    // The extension is cut only if something remains: "a.txt" with ".txt" gives "a", but "file"
    // with "file" stays "file".
    if (auto ext = a.optional_text("ext"); ext && base.size() > ext->size() && base.ends_with(*ext))
      base.resize(base.size() - ext->size());
    return Json(base);
  });
  answering("dirname", [](auto&, const ServiceArgs& a, auto&) -> Result<Json> {
    auto parent = fs::path(normalize_path(a.text("path"))).parent_path().string();
    return Json(parent.empty() ? "." : parent);
  });
  answering("extname", [](auto&, const ServiceArgs& a, auto&) -> Result<Json> {
    const std::string path = a.text("path");
    auto ext = fs::path(normalize_path(path)).extension().string();
    // extension() keeps the dot, so "a" gives "" and "a." gives "."; both are refused.
    if (ext.size() < 2) return Error{"the path " + path + " has no extension"};
    return Json(ext.substr(1));
  });
  answering("is_absolute", [](auto&, const ServiceArgs& a, auto&) -> Result<Json> {
    return Json(fs::path(a.text("path")).is_absolute());
  });
  answering("join",
            [](auto&, const ServiceArgs& a, auto&) -> Result<Json> { return Json(join_paths(a.texts("paths"))); });
  answering("normalize",
            [](auto&, const ServiceArgs& a, auto&) -> Result<Json> { return Json(normalize_path(a.text("path"))); });
  answering("resolve", [](auto&, const ServiceArgs& a, auto&) -> Result<Json> {
    std::error_code ec;
    // A relative join is prefixed with the process's current working folder; failures come back
    // through ec.
    auto joined = fs::absolute(join_paths(a.texts("paths")), ec);
    if (ec) return Error{ec.message()};
    return Json(normalize_path(joined.string()));
  });
  answering("resolve_directory", [app_identifier](auto&, const ServiceArgs& a, auto&) -> Result<Json> {
    auto dir = known_directory(a.text("directory"), app_identifier);
    if (!dir) return Error{dir.error()};
    auto path = a.optional_text("path");
    // An absolute `path` replaces the folder entirely, since joining starts over at it.
    return Json(path ? join_paths({dir.value(), *path}) : dir.value());
  });
}

}  // namespace calyphon::services
