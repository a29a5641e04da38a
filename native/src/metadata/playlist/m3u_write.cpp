#include "metadata/playlist/m3u_write.h"

#include "files/file_io.h"
#include "files/file_replace.h"
#include "files/path_parts.h"
#include "files/regular_file.h"
#include "metadata/text.h"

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

Result<std::string> m3u_line(const std::string& path, const std::string& folder) {
  std::string line = relative_path(path, folder).value_or(path);
  // The reader trims every line and takes one that starts with "#" for a comment: a relative
  // entry that would be read so is written behind "./", which names the same file.
  const std::string_view trimmed = trim_unicode(line);
  if (!line.starts_with('/') && (line.starts_with('#') || (!line.empty() && trimmed.data() != line.data()))) {
    line.insert(0, "./");
  }
  if (contains(line, "\n") || trim_unicode(line).size() != line.size()) {
    return Error{"The path \"" + path + "\" cannot be written to an M3U playlist: it " +
                 (contains(line, "\n") ? "holds a line break" : "ends in white space")};
  }
  return line;
}

Result<std::string> m3u_text(const std::vector<Track>& tracks, const std::string& playlist_path) {
  const std::string folder = files::parent_dir(playlist_path).value_or("");
  std::string text = "#EXTM3U\n";
  for (const Track& track : tracks) {
    auto line = m3u_line(track.path, folder);
    if (!line) return line;
    text += line.value();
    text += '\n';
  }
  return text;
}

Status save_m3u(const std::string& playlist_path, const std::vector<Track>& tracks) {
  auto text = m3u_text(tracks, playlist_path);
  if (!text) return Error{text.error()};
  // Writing into a FIFO would wait for a reader; into a device, never reach a file.
  if (files::path_exists(playlist_path)) {
    if (auto regular = files::check_regular_file(playlist_path); !regular) return regular;
  }
  return files::replace_file(playlist_path, text.value());
}

}  // namespace calyphon::metadata
