#include "metadata/playlist/m3u_write.h"

#include "metadata/file_replace.h"
#include "metadata/path_parts.h"

namespace calyphon::metadata {
namespace {

// The path's components with empty and "." steps dropped; ".." steps kept as they are.
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty() && part != ".") parts.push_back(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return parts;
}

}  // namespace

std::optional<std::string> relative_path(std::string_view path, std::string_view folder) {
  const bool path_absolute = path.starts_with('/');
  if (path_absolute != folder.starts_with('/')) {
    if (path_absolute) return std::string(path);
    return std::nullopt;
  }
  const auto target = components(path);
  const auto base = components(folder);
  std::size_t common = 0;
  while (common < target.size() && common < base.size() && target[common] == base[common]) ++common;
  std::vector<std::string_view> steps;
  for (std::size_t i = common; i < base.size(); ++i) {
    // Climbing out of a ".." step would need the disk to know where it leads.
    if (base[i] == "..") return std::nullopt;
    steps.push_back("..");
  }
  for (std::size_t i = common; i < target.size(); ++i) steps.push_back(target[i]);
  std::string out;
  for (const auto step : steps) {
    if (!out.empty()) out += '/';
    out += step;
  }
  return out;
}

std::string m3u_text(const std::vector<Track>& tracks, const std::string& playlist_path) {
  const std::string folder = parent_dir(playlist_path).value_or("");
  std::string text = "#EXTM3U\n";
  for (const Track& track : tracks) {
    text += relative_path(track.path, folder).value_or(track.path);
    text += '\n';
  }
  return text;
}

Status save_m3u(const std::string& playlist_path, const std::vector<Track>& tracks) {
  return replace_file(playlist_path, m3u_text(tracks, playlist_path));
}

}  // namespace calyphon::metadata
