#pragma once
// TagLib writes a WAV or AIFF file's tag as a chunk after the last chunk it could walk to, then
// sets the container's size to end there. In a file cut short (its audio chunk claims more bytes
// than the file holds) or with a damaged chunk header, the walk stops early: the save would put
// the audio after the container's end, where players no longer find it. Such files are refused
// before anything is written, as are files that are no RIFF or IFF audio at all, on which TagLib
// writes nothing and reports success.

#include <taglib/tfile.h>

#include "common/result.h"
#include "metadata/file_types.h"

namespace calyphon::metadata {

// Refuses a WAV or AIFF file whose header is not its type's or whose chunks, walked as TagLib
// walks them, do not reach the file's end (zero bytes after the last chunk allowed). Other types pass.
Status check_riff_extent(TagLib::File& file, FileType type);

}  // namespace calyphon::metadata
