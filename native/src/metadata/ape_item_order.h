#pragma once
// The order of the items of a file's APE tag as they lie in the file. TagLib 1.13 keeps APE
// items in a map sorted by name, and writes them in that order: a back cover ("Cover Art (Back)")
// always lands before the front cover, and TagLib's "first picture" is the first by name. The
// tag's own bytes are read again for the order, and a new front cover is moved first after a save.

#include <string>
#include <vector>

#include <taglib/tfile.h>

namespace calyphon::metadata {

// The keys of the APE tag at the end of the file (before an ID3v1 tag, if any), in file order;
// empty when there is no such tag or it is malformed.
std::vector<std::string> ape_keys_in_file_order(TagLib::File& file);

// Moves the item named `key` (matched case-insensitively) to the front of the file's APE tag;
// the tag's size and every other byte of the file stay. Nothing happens without such an item.
void move_ape_item_first(TagLib::File& file, const std::string& key);

}  // namespace calyphon::metadata
