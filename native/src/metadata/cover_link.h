#pragma once
// Lists of tracks (a scanned folder, a playlist file) name each file's cover by a link on the
// program's page scheme instead of carrying the picture's bytes: the page fetches a picture only
// when it shows it, so the answer for thousands of covered files stays small. The link carries the
// file's modification time and size, so a file whose cover changed gets a new link rather than a
// picture the page cached under the old one.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

namespace calyphon::metadata {

// The page path the program serves cover pictures under.
inline constexpr std::string_view kCoverPagePath = "/cover";

// "calyphon://app/cover?v=<version>&path=<the file's path, percent-encoded>".
std::string cover_link(const std::string& path);
// The same for a file whose status the caller has read already.
std::string cover_link(const std::string& path, const struct stat& status);

// The audio file a cover link names (its path's bytes as they were); none when `url` is no cover
// link of the program's page.
std::optional<std::string> cover_link_file(std::string_view url);

}  // namespace calyphon::metadata
