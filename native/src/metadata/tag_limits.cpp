#include "metadata/tag_limits.h"

#include <cstdint>

#include <taglib/aifffile.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

namespace calyphon::metadata {
namespace {

using namespace TagLib;

// A FLAC metadata block's length field is 24 bits wide.
constexpr std::uint64_t kFlacBlockMax = (1u << 24) - 1;
// An ID3v2 tag's size (the header excluded) is a 28-bit synch-safe number.
constexpr std::uint64_t kId3v2Max = (1u << 28) - 1;
// A RIFF or IFF file's length field is 32 bits wide and counts all but the first 8 bytes.
constexpr std::uint64_t kRiffMax = 0xFFFFFFFFu;
constexpr unsigned kId3v2HeaderSize = 10;

Status check_flac(FLAC::File& file) {
  for (FLAC::Picture* picture : file.pictureList()) {
    if (picture->render().size() > kFlacBlockMax) {
      return Error{"The cover is too large for a FLAC file: a picture may take at most 16777215 bytes"};
    }
  }
  if (Ogg::XiphComment* comment = file.xiphComment(false);
      comment != nullptr && comment->render(false).size() > kFlacBlockMax) {
    return Error{"The tag is too large for a FLAC file: its text may take at most 16777215 bytes"};
  }
  return Ok{};
}

// The rendered ID3v2 tag's size without its header, or 0 when the file has none.
std::uint64_t id3v2_size(ID3v2::Tag* tag) {
  if (tag == nullptr) return 0;
  const auto size = tag->render(ID3v2::v4).size();
  return size > kId3v2HeaderSize ? size - kId3v2HeaderSize : 0;
}

Status check_id3v2(ID3v2::Tag* tag) {
  if (id3v2_size(tag) > kId3v2Max) {
    return Error{"The tag is too large for an ID3v2 tag: it may take at most 268435455 bytes, cover included"};
  }
  return Ok{};
}

// The tag chunk is added to (or replaces one in) a container whose whole length is a 32-bit field.
Status check_riff(File& file, ID3v2::Tag* tag, const char* format) {
  if (auto fits = check_id3v2(tag); !fits) return fits;
  if (static_cast<std::uint64_t>(file.length()) + id3v2_size(tag) + kId3v2HeaderSize + 8 > kRiffMax) {
    return Error{std::string("The tag is too large for this ") + format + " file: the file may not grow past 4 GiB"};
  }
  return Ok{};
}

}  // namespace

Status check_tag_limits(File& file, FileType type) {
  switch (type) {
    case FileType::Flac:
      return check_flac(static_cast<FLAC::File&>(file));
    case FileType::Mpeg:
    case FileType::Aac:
      return check_id3v2(static_cast<MPEG::File&>(file).ID3v2Tag(false));
    case FileType::Wav:
      return check_riff(file, static_cast<RIFF::WAV::File&>(file).ID3v2Tag(), "WAV");
    case FileType::Aiff:
      return check_riff(file, static_cast<RIFF::AIFF::File&>(file).tag(), "AIFF");
    // MP4, Ogg and APE tags have 32-bit (or wider) lengths, which no cover the program can
    // hold in memory reaches.
    default:
      return Ok{};
  }
}

}  // namespace calyphon::metadata
