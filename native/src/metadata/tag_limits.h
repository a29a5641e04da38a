#pragma once
// The size limits of each tag format, checked before anything is written: TagLib 1.13 writes an
// oversized FLAC block or ID3v2 tag with its length cut to the field's width, which leaves a file
// no player can read.

#include <taglib/tfile.h>

#include "common/result.h"
#include "metadata/file_types.h"

namespace calyphon::metadata {

// Refuses, with a text that says which limit, a tag the file's format cannot hold.
Status check_tag_limits(TagLib::File& file, FileType type);

}  // namespace calyphon::metadata
