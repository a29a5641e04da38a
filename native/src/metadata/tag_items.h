#pragma once
// A primary tag's text items in the order the tag keeps them. TagLib holds Vorbis comment fields,
// APE items and MP4 atoms in maps sorted by name, drops empty Vorbis fields and cuts their values
// at NUL; readers that go by tag order (the lyrics candidates) read the file's own order instead.

#include <string>
#include <utility>
#include <vector>

#include <taglib/tag.h>
#include <taglib/tfile.h>

#include "metadata/file_types.h"

namespace calyphon::metadata {

// Each value on its own, under TagLib's generic key name (the raw name, upper-cased, where TagLib
// maps none). Empty Vorbis fields stay left out, as TagLib leaves them, but for the lyrics, which
// count even empty. Types without an order of their own come in TagLib's key order.
using TagItems = std::vector<std::pair<std::string, std::string>>;
TagItems tag_items_in_order(TagLib::File& file, FileType type, const TagLib::Tag& tag);

}  // namespace calyphon::metadata
