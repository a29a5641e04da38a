#pragma once
// Reading a playlist file (M3U, PLS or CUE, by extension) into Tracks. Entries are resolved
// against the playlist's folder; those that name no acceptable file are skipped.

#include <string>
#include <vector>

#include "common/result.h"
#include "metadata/track.h"

namespace calyphon::metadata {

// Fails only when the playlist cannot be read as UTF-8 text, with the reader's error text.
Result<std::vector<Track>> load_playlist(const std::string& path);

}  // namespace calyphon::metadata
