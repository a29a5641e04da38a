#pragma once
// The now-playing display loads artwork by URL, so the current cover picture is written to one
// cache file in the temporary folder, "calyphon_cover.jpg", whatever its real format.

#include <optional>
#include <string>

namespace calyphon::desktop {

// The cache file's path, fixed on first use for the rest of the process.
const std::string& cover_cache_path();

// For a cover data URL that decodes to a picture, or a cover link to a file that has one (more than
// 128 bytes): writes the bytes to the cache file and answers its "file://" URL. Anything else writes nothing and answers none.
// A failed write is ignored: the URL is answered all the same.
std::optional<std::string> cache_cover(const std::optional<std::string>& cover);

}  // namespace calyphon::desktop
