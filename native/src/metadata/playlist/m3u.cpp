#include "metadata/playlist/m3u.h"

#include "metadata/playlist/playlist_text.h"

namespace calyphon::metadata {

std::vector<std::string> m3u_entries(std::string_view text) {
  std::vector<std::string> entries;
  for (std::string_view line : playlist_lines(text)) {
    if (line.empty() || line.starts_with('#')) continue;
    // Saved lists write "./" before names that would otherwise read as a comment or lose their
    // leading space; the entry is the name itself.
    if (line.starts_with("./")) line.remove_prefix(2);
    if (!line.empty()) entries.emplace_back(line);
  }
  return entries;
}

}  // namespace calyphon::metadata
