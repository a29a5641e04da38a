#pragma once
// Files only this user may read, in folders only this user may write to: the program's caches
// (the cover the desktop shows, the fonts of the page). Nothing is flushed: a cache lost in a
// crash is made again.

#include <string>

namespace calyphon::files {

// Whether `folder` is itself (not through a link) a folder of this user's that nobody else may
// read or write.
bool is_private_folder(const std::string& folder);

// `folder` below `parent`, made private if it is new (its parents as needed); whether it is a
// private folder now.
bool make_private_folder(const std::string& parent, const std::string& folder);

// Writes `bytes` into a new file beside `path` (mkstemp: mode 0600, created, never opened through
// a link) and renames it over `path`, which replaces whatever name was there rather than
// following it. A failure leaves `path` as it was.
bool replace_privately(const std::string& path, const std::string& bytes);

}  // namespace calyphon::files
