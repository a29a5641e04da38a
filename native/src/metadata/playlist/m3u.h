#pragma once
// M3U: one entry path a line; blank lines and "#" lines (#EXTM3U, #EXTINF, comments) are skipped,
// and a leading "./" is dropped from an entry.

#include <string>
#include <string_view>
#include <vector>

namespace calyphon::metadata {

std::vector<std::string> m3u_entries(std::string_view text);

}  // namespace calyphon::metadata
