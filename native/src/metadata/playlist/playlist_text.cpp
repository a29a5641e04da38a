#include "metadata/playlist/playlist_text.h"

#include "metadata/text.h"

namespace calyphon::metadata {

std::vector<std::string_view> playlist_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  // Editors on other systems often start a UTF-8 file with one; it is no part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(trim_unicode(line));
  }
  return lines;
}

}  // namespace calyphon::metadata
