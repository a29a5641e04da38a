#pragma once
#include <taglib/id3v2tag.h>
#include <taglib/tfile.h>

#include <optional>

#include "metadata/primary_tag.h"
#include "metadata/track.h"

namespace calyphon::metadata {

// Title, artist, album and the best lyrics of an MP3 file's ID3v2 frames. Lyrics come from USLT,
// COMM or any text frame that looks like lyrics; timed text wins. `file` is the file the tag was
// read from, for a second reading of text TagLib could not decode.
void read_id3v2_frames(const TagLib::ID3v2::Tag& tag, TagLib::File& file, Track& track);

// The first APIC frame's picture, with its MIME type exactly as stored.
std::optional<TagPicture> first_apic(const TagLib::ID3v2::Tag& tag);

}  // namespace calyphon::metadata
