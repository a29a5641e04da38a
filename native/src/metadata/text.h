#pragma once
// UTF-8 text helpers shared by the tag readers, the folder order and the playlist readers.

#include <string>
#include <string_view>

namespace calyphon::metadata {

bool is_valid_utf8(std::string_view bytes);
// The bytes as UTF-8, every invalid sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);
// Full Unicode lower-casing (not just ASCII): "Ä" sorts and matches with "ä". Input must be UTF-8.
std::string unicode_lower(std::string_view utf8);
// Trims Unicode white space at both ends. Input must be UTF-8.
std::string_view trim_unicode(std::string_view utf8);
// The text up to the first Unicode white space, leading white space skipped. Input must be UTF-8.
std::string_view first_word(std::string_view utf8);
bool contains(std::string_view text, std::string_view part);

}  // namespace calyphon::metadata
