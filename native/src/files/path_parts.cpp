/*
 * Splits and joins paths as text only, trimming trailing slashes first so that "a/b/" and "a/b"
 * give the same parts.
 */
#include "files/path_parts.h"

namespace calyphon::files {
// Stops at one character, so "///" becomes "/" rather than empty.
std::string_view without_trailing_slashes(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path;
}

std::optional<std::string_view> file_name(std::string_view path) {
  path = without_trailing_slashes(path);
  const auto slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  return name;
}

std::optional<std::string_view> extension(std::string_view name) {
  const auto dot = name.rfind('.');
  // A leading dot is not an extension, so ".hidden" has none, while "a.tar.gz" gives "gz".
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return name.substr(dot + 1);
}

std::optional<std::string> parent_dir(std::string_view path) {
  path = without_trailing_slashes(path);
  if (path.empty() || path == "/") return std::nullopt;
  const auto slash = path.rfind('/');
  // A bare name such as "song.flac" has the current folder as parent, returned as an empty string.
  if (slash == std::string_view::npos) return std::string();
  std::string_view parent = path.substr(0, slash);
  while (parent.size() > 1 && parent.back() == '/') parent.remove_suffix(1);
  // Repeated slashes are dropped, so "a//b" gives "a". A path right under the root, such as "/x",
  // gives "/".
  return std::string(parent.empty() ? "/" : parent);
}

std::string join_path(std::string_view folder, std::string_view entry) {
  // An empty folder leaves a relative entry as it is.
  if (entry.starts_with('/') || folder.empty()) return std::string(entry);
  std::string joined(folder);
  if (!joined.ends_with('/')) joined += '/';
  joined += entry;
  return joined;
}

}  // namespace calyphon::files
