#pragma once
// A Vorbis comment's fields as they lie in the file. TagLib drops every field whose value is empty
// while it reads (an empty "LYRICS=" would vanish), cuts each value at its first NUL, and keeps
// the fields in a map sorted by name; the comment's own bytes are read again for all of them, in
// their order.

#include <optional>
#include <string>
#include <vector>

#include <taglib/tfile.h>

#include "metadata/file_types.h"

namespace calyphon::metadata {

struct CommentField {
  std::string key;    // as stored
  std::string value;  // every byte after the "=", NUL bytes included
};

// The fields of the Vorbis comment of a FLAC, Ogg Vorbis, Opus or Speex file in their order; none
// for other types and where no comment is found. A field without "=" is left out, as TagLib
// leaves it out.
std::optional<std::vector<CommentField>> file_comment_fields(TagLib::File& file, FileType type);

}  // namespace calyphon::metadata
