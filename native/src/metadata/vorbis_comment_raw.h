#pragma once
// What TagLib does not keep of a Vorbis comment: it drops every field whose value is empty while it
// reads, so an empty "LYRICS=" would vanish. The comment's own bytes are read again to see it.

#include <string_view>

#include <taglib/tfile.h>

#include "metadata/file_types.h"

namespace calyphon::metadata {

// Whether the comment (vendor string, field count, fields) holds `KEY=` with nothing after the
// "="; the key is matched case-insensitively, as Vorbis comment keys are.
bool comment_has_empty_field(std::string_view comment, std::string_view key);

// The same for the Vorbis comment of a FLAC, Ogg Vorbis, Opus or Speex file; false for other types.
bool file_comment_has_empty_field(TagLib::File& file, FileType type, std::string_view key);

}  // namespace calyphon::metadata
