#include "metadata/vorbis_comment_raw.h"

#include <cstdint>
#include <string>

#include <taglib/oggfile.h>

#include "metadata/taglib_text.h"

namespace calyphon::metadata {
namespace {

std::uint32_t little_endian32(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// The VORBIS_COMMENT block of a FLAC stream, found by walking the metadata blocks after "fLaC"
// (and after an ID3v2 tag some writers put before it).
std::string flac_comment_block(TagLib::File& file) {
  file.seek(0);
  std::string head(bytes_of(file.readBlock(10)));
  long at = 0;
  if (head.size() == 10 && head.starts_with("ID3")) {
    std::uint32_t size = 0;
    for (int i = 6; i < 10; ++i)
      size = (size << 7) | (static_cast<unsigned char>(head[static_cast<std::size_t>(i)]) & 0x7F);
    at = 10 + static_cast<long>(size) + ((static_cast<unsigned char>(head[5]) & 0x10) ? 10 : 0);
  }
  file.seek(at);
  if (bytes_of(file.readBlock(4)) != "fLaC") return {};
  for (at += 4;;) {
    file.seek(at);
    const std::string block(bytes_of(file.readBlock(4)));
    if (block.size() < 4) return {};
    const auto type = static_cast<unsigned char>(block[0]);
    const long length = (static_cast<unsigned char>(block[1]) << 16) | (static_cast<unsigned char>(block[2]) << 8) |
                        static_cast<unsigned char>(block[3]);
    if ((type & 0x7F) == 4) return std::string(bytes_of(file.readBlock(static_cast<unsigned long>(length))));
    if (type & 0x80) return {};  // the last block
    at += 4 + length;
  }
}

// The fields of a comment (vendor string, field count, fields), as far as they are whole.
std::vector<CommentField> comment_fields(std::string_view comment) {
  std::vector<CommentField> fields;
  if (comment.size() < 4) return fields;
  const std::size_t vendor = little_endian32(comment, 0);
  if (vendor > comment.size() - 4 || comment.size() - 4 - vendor < 4) return fields;
  std::size_t at = 4 + vendor;
  const std::uint32_t count = little_endian32(comment, at);
  at += 4;
  for (std::uint32_t i = 0; i < count && at + 4 <= comment.size(); ++i) {
    const std::size_t length = little_endian32(comment, at);
    at += 4;
    if (length > comment.size() - at) break;
    const std::string_view field = comment.substr(at, length);
    at += length;
    const std::size_t equals = field.find('=');
    if (equals != std::string_view::npos)
      fields.push_back({std::string(field.substr(0, equals)), std::string(field.substr(equals + 1))});
  }
  return fields;
}

}  // namespace

std::optional<std::vector<CommentField>> file_comment_fields(TagLib::File& file, FileType type) {
  // The second packet of an Ogg stream is its comment header, behind each codec's own magic.
  std::size_t magic = 0;
  switch (type) {
    case FileType::Flac: {
      const std::string block = flac_comment_block(file);
      if (block.empty()) return std::nullopt;
      return comment_fields(block);
    }
    case FileType::OggVorbis:
      magic = 7;
      break;  // "\x03vorbis"
    case FileType::OggOpus:
      magic = 8;
      break;  // "OpusTags"
    case FileType::OggSpeex:
      break;
    default:
      return std::nullopt;
  }
  const TagLib::ByteVector packet = static_cast<TagLib::Ogg::File&>(file).packet(1);
  std::string_view comment = bytes_of(packet);
  if (comment.size() < magic) return std::nullopt;
  comment.remove_prefix(magic);
  return comment_fields(comment);
}

}  // namespace calyphon::metadata
