#pragma once
// A second, forgiving reading of ID3v2 text frames. TagLib drops the whole text of a frame that
// holds one invalid UTF-8 byte or UTF-16 without a byte-order mark, and cannot turn a lone
// surrogate into UTF-8; other tools show such text, so the program reads the frame's own bytes
// again and decodes them leniently (each bad sequence one U+FFFD, a missing mark guessed).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <taglib/tfile.h>

namespace calyphon::metadata {

// The text of an ID3v2 text frame's body (its encoding byte, then the values), several values
// joined by ", " as TagLib joins them.
std::string decode_text_frame_leniently(std::string_view body);

// One frame of the tag as the lenient reading sees it: its ID3v2.3/2.4 id (empty for an ID3v2.2
// frame the program does not read) and its values in order; none for a compressed or encrypted
// frame. Lyrics and comments give their description, then their text; TXXX its description, then
// its values.
struct LenientFrame {
  std::string id;
  std::optional<std::vector<std::string>> fields;
};

// Every frame of the ID3v2 tag at the start of `file`, in tag order; none without such a tag.
std::vector<LenientFrame> frames_leniently(TagLib::File& file);

// The leniently decoded text of the first frame with `id` (a four-letter ID3v2.3/2.4 id) in the
// ID3v2 tag at the start of `file`; none when there is no such tag or frame.
std::optional<std::string> first_text_frame_leniently(TagLib::File& file, std::string_view id);

}  // namespace calyphon::metadata
