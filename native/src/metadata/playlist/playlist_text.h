#pragma once
#include <string_view>
#include <vector>

namespace calyphon::metadata {

// A playlist's lines: a leading UTF-8 byte-order mark dropped, split at line feeds, a carriage
// return before one dropped, each line trimmed of Unicode white space. The text must be valid UTF-8.
std::vector<std::string_view> playlist_lines(std::string_view text);

}  // namespace calyphon::metadata
