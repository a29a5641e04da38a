#pragma once
// Writing a Track's title, artist, album, lyrics and cover back into an audio file, and its
// lyrics into the lyrics file beside it when there is one. The audio file is edited through
// edit_file (file_replace.h), so a save that fails leaves it whole and its tags as they were.

#include <string>

#include "common/result.h"
#include "metadata/track.h"

namespace calyphon::metadata {

// Writes into the file at `path`; the track's own path is not used.
Status update_metadata(const std::string& path, const Track& track);

}  // namespace calyphon::metadata
