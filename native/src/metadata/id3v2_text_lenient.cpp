#include "metadata/id3v2_text_lenient.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "metadata/taglib_text.h"
#include "metadata/text.h"

namespace calyphon::metadata {
namespace {

enum Encoding : unsigned char { kLatin1 = 0, kUtf16 = 1, kUtf16Be = 2, kUtf8 = 3 };

std::uint32_t big_endian(std::string_view b, std::size_t at, std::size_t n, bool synchsafe) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < n; ++i)
    v = (v << (synchsafe ? 7 : 8)) | (static_cast<unsigned char>(b[at + i]) & (synchsafe ? 0x7F : 0xFF));
  return v;
}

// Undoes unsynchronisation: every 0xFF 0x00 pair stands for 0xFF.
std::string resynchronised(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out += bytes[i];
    if (bytes[i] == '\xFF' && i + 1 < bytes.size() && bytes[i + 1] == '\0') ++i;
  }
  return out;
}

// UTF-16 code units to UTF-8; a surrogate without its partner becomes U+FFFD.
std::string utf16_to_utf8(std::string_view bytes, bool little_endian) {
  std::string out;
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return little_endian ? (b << 8 | a) : (a << 8 | b);
  };
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    append_utf8(out, c);  // a lone surrogate comes out as U+FFFD
  }
  if (bytes.size() % 2 != 0) append_utf8(out, 0xFFFD);
  return out;
}

// Without a byte-order mark the order is guessed from where the zero bytes of Latin text fall;
// little-endian, as the writers that leave the mark out use, when nothing tells.
bool guess_little_endian(std::string_view bytes) {
  std::size_t zeros_even = 0, zeros_odd = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0') ++(i % 2 == 0 ? zeros_even : zeros_odd);
  }
  return zeros_even <= zeros_odd;
}

std::string decode_value(std::string_view value, Encoding encoding) {
  switch (encoding) {
    case kLatin1: {
      std::string out;
      for (const char c : value) append_utf8(out, static_cast<unsigned char>(c));
      return out;
    }
    case kUtf16:
    case kUtf16Be: {
      if (value.starts_with("\xFF\xFE")) return utf16_to_utf8(value.substr(2), true);
      if (value.starts_with("\xFE\xFF")) return utf16_to_utf8(value.substr(2), false);
      return utf16_to_utf8(value, encoding == kUtf16 && guess_little_endian(value));
    }
    case kUtf8:
    default:
      if (value.starts_with("\xEF\xBB\xBF")) value.remove_prefix(3);
      return utf8_lossy(value);
  }
}

// The values of a body, split at the encoding's terminator (two zero bytes on an even offset for UTF-16).
std::vector<std::string_view> split_values(std::string_view text, Encoding encoding) {
  const bool wide = encoding == kUtf16 || encoding == kUtf16Be;
  std::vector<std::string_view> values;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    const bool end = wide ? (i + 1 < text.size() && text[i] == '\0' && text[i + 1] == '\0') : text[i] == '\0';
    if (end) {
      values.push_back(text.substr(start, i - start));
      i += wide ? 2 : 1;
      start = i;
    } else {
      i += wide ? 2 : 1;
    }
  }
  if (start < text.size()) values.push_back(text.substr(start));
  while (!values.empty() && values.back().empty()) values.pop_back();
  return values;
}

// Calls `visit(id, body)` for each frame in tag order, its frame-level transformations undone;
// the body is none when the frame is compressed or encrypted (TagLib's own reading stands then).
template <typename Visit>
void for_each_frame(std::string_view tag, int version, Visit visit) {
  const std::size_t header_size = version == 2 ? 6 : 10;
  for (std::size_t at = 0; at + header_size <= tag.size();) {
    const std::string_view frame_id = tag.substr(at, version == 2 ? 3 : 4);
    if (frame_id[0] == '\0') break;  // padding
    const std::uint32_t size =
        version == 2 ? big_endian(tag, at + 3, 3, false) : big_endian(tag, at + 4, 4, version == 4);
    const std::uint32_t flags = version == 2 ? 0 : big_endian(tag, at + 8, 2, false);
    if (size > tag.size() - at - header_size) break;
    std::string_view body = tag.substr(at + header_size, size);
    at += header_size + size;
    if (version == 2) {
      visit(frame_id, std::optional<std::string>(body));
    } else if (version == 3) {
      if (flags & 0x00C0) {
        visit(frame_id, std::optional<std::string>());  // compressed or encrypted
        continue;
      }
      if (flags & 0x0020) body.remove_prefix(std::min<std::size_t>(1, body.size()));  // group id
      visit(frame_id, std::optional<std::string>(body));
    } else {
      if (flags & 0x000C) {
        visit(frame_id, std::optional<std::string>());
        continue;
      }
      if (flags & 0x0040) body.remove_prefix(std::min<std::size_t>(1, body.size()));  // group id
      if (flags & 0x0001) body.remove_prefix(std::min<std::size_t>(4, body.size()));  // data length
      visit(frame_id, std::optional<std::string>(flags & 0x0002 ? resynchronised(body) : std::string(body)));
    }
  }
}

// The frames of the ID3v2 tag at the start of `file`, and its version; none without such a tag.
std::optional<std::pair<std::string, int>> tag_frames(TagLib::File& file) {
  file.seek(0);
  const TagLib::ByteVector header = file.readBlock(10);
  const std::string_view h = bytes_of(header);
  if (h.size() < 10 || !h.starts_with("ID3")) return std::nullopt;
  const int version = static_cast<unsigned char>(h[3]);
  const unsigned char flags = static_cast<unsigned char>(h[5]);
  if (version < 2 || version > 4) return std::nullopt;
  const TagLib::ByteVector data = file.readBlock(big_endian(h, 6, 4, true));
  std::string tag(bytes_of(data));
  if ((flags & 0x80) && version < 4) tag = resynchronised(tag);
  if ((flags & 0x40) && version > 2 && tag.size() >= 6) {
    // The extended header's size counts itself in 2.4. In 2.3 it is 10 bytes, 14 with a CRC (its
    // size field is not read: the stream TagLib reads may show it as 2.4 would write it).
    const std::size_t extended = version == 4 ? big_endian(tag, 0, 4, true) : (tag[4] & 0x80 ? 14 : 10);
    tag.erase(0, std::min(extended, tag.size()));
  }
  return std::make_pair(std::move(tag), version);
}

// The values of a frame body after its encoding byte and the `skip` bytes that follow it.
std::vector<std::string> decode_values(std::string_view body, std::size_t skip) {
  std::vector<std::string> out;
  if (body.size() < 1 + skip) return out;
  const auto encoding = static_cast<Encoding>(static_cast<unsigned char>(body[0]));
  for (const std::string_view value : split_values(body.substr(1 + skip), encoding))
    out.push_back(decode_value(value, encoding));
  return out;
}

// The ID3v2.3/2.4 id of an ID3v2.2 frame the program reads leniently; none for the others.
std::string_view v23_id(std::string_view v22) {
  if (v22 == "TT2") return "TIT2";
  if (v22 == "TP1") return "TPE1";
  if (v22 == "TAL") return "TALB";
  if (v22 == "ULT") return "USLT";
  if (v22 == "COM") return "COMM";
  if (v22 == "TXX") return "TXXX";
  return {};
}

}  // namespace

std::string decode_text_frame_leniently(std::string_view body) {
  std::string out;
  for (const std::string& value : decode_values(body, 0)) {
    if (!out.empty()) out += ", ";
    out += value;
  }
  return out;
}

std::vector<LenientFrame> frames_leniently(TagLib::File& file) {
  std::vector<LenientFrame> frames;
  const auto tag = tag_frames(file);
  if (!tag) return frames;
  const int version = tag->second;
  for_each_frame(tag->first, version, [&](std::string_view raw_id, const std::optional<std::string>& body) {
    const std::string id(version == 2 ? v23_id(raw_id) : raw_id);
    LenientFrame frame{id, {}};
    if (body) {
      // Lyrics and comments carry a three-letter language before their description.
      frame.fields = decode_values(*body, id == "USLT" || id == "COMM" ? 3 : 0);
    }
    frames.push_back(std::move(frame));
  });
  return frames;
}

std::optional<std::string> first_text_frame_leniently(TagLib::File& file, std::string_view id) {
  for (const LenientFrame& frame : frames_leniently(file)) {
    if (frame.id != id) continue;
    if (!frame.fields) return std::nullopt;  // TagLib's own reading stands
    std::string out;
    for (const std::string& value : *frame.fields) {
      if (!out.empty()) out += ", ";
      out += value;
    }
    return out;
  }
  return std::nullopt;
}

}  // namespace calyphon::metadata
