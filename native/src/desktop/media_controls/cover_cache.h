#pragma once
// The now-playing display loads artwork by URL, so the current cover picture is written to one
// cache file, "calyphon_cover.jpg" whatever its real format. What is playing is nobody else's
// business, so the file lives in a folder only this user can reach and only this user may read
// it; it is replaced as a whole by a rename, so a link or a stranger's file planted at its name
// is replaced, never written through.

#include <optional>
#include <string>

namespace calyphon::desktop {

// The folder for the cache file: the user's runtime folder ($XDG_RUNTIME_DIR), else "calyphon"
// in the user's cache folder, created when missing. None when neither is a folder of this user
// closed to everyone else.
std::optional<std::string> private_cover_folder();

// The cache file's path, fixed on first use for the rest of the process; empty when there is no
// private folder for it.
const std::string& cover_cache_path();

// For a cover data URL that decodes to a picture, or a cover link to a file that has one (more
// than 128 bytes): writes the bytes to the cache file and answers its "file://" URL. Anything
// else, or a failed write, leaves the file as it was and answers none.
std::optional<std::string> cache_cover(const std::optional<std::string>& cover);

}  // namespace calyphon::desktop
