#pragma once
// Whole-file reads and the safe replacement of a file's contents. A replacement is written to a
// new file beside the target and renamed over it only once every byte is on disk, so a failure
// at any point leaves the old file exactly as it was.

#include <string>

#include "common/result.h"
#include "metadata/regular_file.h"

namespace calyphon::metadata {

// Whether the path's metadata can be read, following links.
bool path_exists(const std::string& path);
bool is_directory(const std::string& path);
bool is_regular_file(const std::string& path);

// The whole of a regular file, refused beyond `limit` bytes (see regular_file.h).
Result<std::string> read_file_bytes(const std::string& path, std::uint64_t limit = kNoLimit);
// The file's bytes, refused unless they are valid UTF-8.
Result<std::string> read_utf8_file(const std::string& path, std::uint64_t limit = kTextFileLimit);

// Replaces the file at `path` (following a link to its target) with `contents`. An existing file
// keeps its permission bits; a new one gets read and write for everyone, less the umask.
Status replace_file(const std::string& path, std::string_view contents);
// The same, answering 0 or the errno of the step that failed, for callers that report the code.
int replace_file_errno(const std::string& path, std::string_view contents);

}  // namespace calyphon::metadata
