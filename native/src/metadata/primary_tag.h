#pragma once
// A file's primary tag (ID3v2, MP4 atoms, Vorbis comments or APE, by file type) and the parts of
// it that have no generic TagLib interface: pictures and the lyrics item.

#include <optional>
#include <string>

#include <taglib/tag.h>
#include <taglib/tfile.h>
#include <taglib/tpropertymap.h>

#include "metadata/cover.h"
#include "metadata/file_types.h"

namespace calyphon::metadata {

// The primary tag, or null when the file has none; with `create`, an empty one is added first.
TagLib::Tag* primary_tag(TagLib::File& file, FileType type, bool create);

// Every text item of the tag under TagLib's generic key names (raw names for unmapped fields).
TagLib::PropertyMap tag_properties(const TagLib::Tag& tag);

// A picture as the tag holds it: the bytes are shared with the tag, not copied.
struct TagPicture {
  std::string mime;
  TagLib::ByteVector bytes;
};

// The first picture of any type, with the MIME type the tag declares for it.
std::optional<TagPicture> first_picture(TagLib::File& file, FileType type, TagLib::Tag& tag);

// Replaces the tag's lyrics item with `lyrics`.
void set_lyrics(TagLib::Tag& tag, const std::string& lyrics);
// Replaces the front cover; pictures of other types stay.
void set_front_cover(TagLib::File& file, FileType type, TagLib::Tag& tag, const CoverImage& cover);

}  // namespace calyphon::metadata
