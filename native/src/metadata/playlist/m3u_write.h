#pragma once
// Writing the playlist as M3U: "#EXTM3U", then one path a line, relative to the playlist's folder
// where a relative form exists. The file is replaced whole, so a failed save leaves the old one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "metadata/track.h"

namespace calyphon::metadata {

// `path` relative to `folder`, computed lexically; none when no relative form exists.
std::optional<std::string> relative_path(std::string_view path, std::string_view folder);
// The line that reads back as `path` from a playlist in `folder`; refused for a path that no line
// can hold (a line break, white space at the end).
Result<std::string> m3u_line(const std::string& path, const std::string& folder);
Result<std::string> m3u_text(const std::vector<Track>& tracks, const std::string& playlist_path);
Status save_m3u(const std::string& playlist_path, const std::vector<Track>& tracks);

}  // namespace calyphon::metadata
