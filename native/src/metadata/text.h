#pragma once
// UTF-8 text helpers shared by the tag readers, the folder order and the playlist readers. None of
// them looks at the process locale: GTK sets it from the user's environment, and a Turkish one
// would lower-case "I" to a dotless "ı" and break every extension and key comparison.

#include <string>
#include <string_view>

namespace calyphon::metadata {

bool is_valid_utf8(std::string_view bytes);
// The bytes as UTF-8, each invalid sequence (its maximal ill-formed part) replaced by one U+FFFD.
std::string utf8_lossy(std::string_view bytes);
// Appends the code point as UTF-8; surrogates and values past U+10FFFF become U+FFFD.
void append_utf8(std::string& out, char32_t c);
// Full Unicode lower-casing (not just ASCII): "Ä" sorts and matches with "ä". Input must be UTF-8.
std::string unicode_lower(std::string_view utf8);
// Whether the code point has the Unicode White_Space property.
bool is_unicode_space(char32_t c);
// Trims Unicode white space at both ends. Input must be UTF-8.
std::string_view trim_unicode(std::string_view utf8);
// The text up to the first Unicode white space, leading white space skipped. Input must be UTF-8.
std::string_view first_word(std::string_view utf8);
bool contains(std::string_view text, std::string_view part);

}  // namespace calyphon::metadata
