/*
 * Both helpers look for the extension only in the path's last component, so a dot in a folder name
 * never counts as one.
 */
#include "metadata/media_paths.h"

#include "files/path_parts.h"
#include "metadata/text.h"

namespace calyphon::metadata {

std::string lower_extension(std::string_view path) {
  const auto name = files::file_name(path);
  if (!name) return {};
  const auto ext = files::extension(*name);
  if (!ext || !is_valid_utf8(*ext)) return {};
  return unicode_lower(*ext);
}

std::string sidecar_path(std::string_view audio_path) {
  // Trailing slashes are dropped first, so ".lrc" is joined to the name itself and not placed
  // after a slash.
  std::string_view path = files::without_trailing_slashes(audio_path);
  const auto name = files::file_name(path);
  if (name) {
    // The extension goes together with its dot, so "dir/song.mp3" becomes "dir/song" and then
    // "dir/song.lrc".
    if (const auto ext = files::extension(*name)) path.remove_suffix(ext->size() + 1);
  }
  return std::string(path) + ".lrc";
}

}  // namespace calyphon::metadata
