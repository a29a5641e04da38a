#pragma once
#include <taglib/id3v2tag.h>

#include "metadata/track.h"

namespace calyphon::metadata {

// Puts a saved Track into an MP3 file's ID3v2 frames. Absent artist, album, lyrics or cover leave
// their frames alone; lyrics replace every frame that reading would have taken for lyrics.
void write_id3v2_frames(TagLib::ID3v2::Tag& tag, const Track& track);

}  // namespace calyphon::metadata
