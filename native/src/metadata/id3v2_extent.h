#pragma once
// TagLib rewrites an MPEG or AAC file's leading ID3v2 tag over the bytes its header declares. A
// header whose size is damaged (larger than the tag, or past the end of the file) would have the
// save drop the audio it covers, so such a file is refused before anything is written.

#include <taglib/tfile.h>

#include "common/result.h"
#include "metadata/file_types.h"

namespace calyphon::metadata {

// Refuses a file of the type whose leading ID3v2 tag does not end where its audio begins (zero
// padding in between allowed). Files without a leading tag, and other types, pass.
Status check_id3v2_extent(TagLib::File& file, FileType type);

}  // namespace calyphon::metadata
