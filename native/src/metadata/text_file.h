#pragma once
// A whole file read as UTF-8 text: lyrics files, playlists and the text files the page asks for.

#include <cstdint>
#include <string>

#include "common/result.h"
#include "files/regular_file.h"

namespace calyphon::metadata {

// The file's bytes, refused unless they are valid UTF-8 (a NUL byte is).
Result<std::string> read_utf8_file(const std::string& path, std::uint64_t limit = files::kTextFileLimit);

}  // namespace calyphon::metadata
