#pragma once
// TagLib rewrites an MPEG or AAC file's leading ID3v2 tag over the bytes its header declares,
// from the frames it could read. Where it could not read them all (a damaged frame, a size that
// reaches into the audio, a form it does not know), a save would drop what it missed, so such a
// file is refused before anything is written. Bytes after the declared end are never touched.

#include <taglib/mpegfile.h>

#include "common/result.h"

namespace calyphon::metadata {

// Refuses a file whose leading ID3v2 tag declares more bytes than the file holds, or holds
// anything but zero padding after the frames TagLib read. Files without a leading tag pass.
Status check_id3v2_extent(TagLib::MPEG::File& file);

}  // namespace calyphon::metadata
