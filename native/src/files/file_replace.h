#pragma once
// The one safe way the program rewrites a file: tags, playlists, lyrics files and the desktop's
// default-apps list all go through it.
//
// The new contents are written to a scratch file beside the target (for an edit, a copy of the
// target: a clone where the file system shares blocks, a kernel-side copy elsewhere), given the
// target's owner, group, mode and extended attributes, flushed, and renamed over the target only
// if nobody else changed the target meanwhile. A failure or an interruption at any point leaves
// the old file or the new one, whole.
//
// Where a rename would lose something the file has (a second hard link, an owner the process may
// not give away, an extended attribute it may not set) or the folder takes no new file, the file
// is written where it is instead. That cannot be all-or-nothing, so every write is checked and
// any failure is reported, never success.

#include <functional>
#include <string>
#include <string_view>

#include "common/result.h"

namespace calyphon::files {

// Replaces the file at `path` (following a link to its target) with `contents`. An existing file
// keeps its links, owner, group, mode and extended attributes; a new one gets read and write for
// everyone, less the umask. A failed step's errno is the error's code.
Status replace_file(const std::string& path, std::string_view contents);

// Edits the existing file at `path`: `edit` gets a descriptor, open for reading and writing, on a
// file that starts as the target's bytes, and changes them where they lie. Its failure leaves the
// target as it was (as far as the in-place case allows, see above) and is answered as it is.
Status edit_file(const std::string& path, const std::function<Status(int fd)>& edit);

inline constexpr std::string_view kChangedDuringSave =
    "The file was changed by another program while it was being saved; it was left as that program wrote it";

}  // namespace calyphon::files
