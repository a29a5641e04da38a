#pragma once
// Reading one audio file into a Track: file name, ID3v2 frames (MP3), the primary tag, the
// duration, the cover and the lyrics file beside it. Never fails: what cannot be read stays at
// its default.

#include <string>

#include "metadata/track.h"

namespace calyphon::metadata {

Track extract_metadata(const std::string& path);

}  // namespace calyphon::metadata
