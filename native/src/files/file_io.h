#pragma once
// File-system checks and whole-file reads. Rewriting a file is file_replace.h's job.

#include <sys/stat.h>

#include <string>

#include "common/result.h"
#include "files/regular_file.h"

namespace calyphon::files {

// Whether the path's metadata can be read, following links.
bool path_exists(const std::string& path);
bool is_directory(const std::string& path);
bool is_regular_file(const std::string& path);
// The same, giving the status read for the test.
bool is_regular_file(const std::string& path, struct stat& status);

// The whole of a regular file, refused beyond `limit` bytes (see regular_file.h).
Result<std::string> read_file_bytes(const std::string& path, std::uint64_t limit = kNoLimit);

}  // namespace calyphon::files
