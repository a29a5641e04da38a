/*
 * Maps a lower-cased extension to a FileType and opens the TagLib file class for that type, either
 * by path or over a stream the caller gives. Opening by path routes MPEG and raw AAC through
 * FixedMpegFile. That class reads a read-only FileStream through Id3v2ReadingFix and owns both
 * streams. Opening over a stream never reads audio properties, so it gives tags only, and the
 * stream stays the caller's.
 */
#include "metadata/file_types.h"

#include <array>
#include <utility>

#include <taglib/aifffile.h>
#include <taglib/apefile.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/mp4file.h>
#include <taglib/mpcfile.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/speexfile.h>
#include <taglib/tfilestream.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>

#include "metadata/id3v2_reading_fix.h"

namespace calyphon::metadata {
namespace {

// The streams an MPEG file is read through, owned by the file: the ID3v2 reading fix over the file.
struct MpegStreams {
  // The second FileStream argument opens the file read-only, so a file opened this way is read and
  // never saved. The fix stream wraps raw, so raw must be built first, which the member order
  // ensures.
  explicit MpegStreams(const char* path) : raw(path, true), fixed(raw) {}
  TagLib::FileStream raw;
  Id3v2ReadingFix fixed;
};

// Bases are built in order, so the streams exist before the file reads them and outlive it.
class FixedMpegFile : private MpegStreams, public TagLib::MPEG::File {
 public:
  // MpegStreams is the first base, so it is built before MPEG::File reads through fixed and
  // destroyed after it.
  FixedMpegFile(const char* path, bool read_properties)
      : MpegStreams(path), TagLib::MPEG::File(&fixed, TagLib::ID3v2::FrameFactory::instance(), read_properties) {}
};

}  // namespace

std::optional<FileType> file_type_for_ext(std::string_view ext) {
  // The match is exact and takes the extension without its dot, so the caller lower-cases first:
  // "m4a" gives Mp4, while "M4A" gives none. Raw AAC has its own type but is opened as MPEG below.
  static constexpr std::array<std::pair<std::string_view, FileType>, 26> kTypes = {{
      {"mp3", FileType::Mpeg},     {"mp2", FileType::Mpeg},   {"mp1", FileType::Mpeg},      {"wav", FileType::Wav},
      {"wave", FileType::Wav},     {"aiff", FileType::Aiff},  {"aif", FileType::Aiff},      {"aifc", FileType::Aiff},
      {"afc", FileType::Aiff},     {"aac", FileType::Aac},    {"m4a", FileType::Mp4},       {"mp4", FileType::Mp4},
      {"m4b", FileType::Mp4},      {"m4p", FileType::Mp4},    {"m4r", FileType::Mp4},       {"m4v", FileType::Mp4},
      {"3gp", FileType::Mp4},      {"flac", FileType::Flac},  {"ogg", FileType::OggVorbis}, {"opus", FileType::OggOpus},
      {"spx", FileType::OggSpeex}, {"ape", FileType::Ape},    {"mpc", FileType::Musepack},  {"mp+", FileType::Musepack},
      {"mpp", FileType::Musepack}, {"wv", FileType::WavPack},
  }};
  for (const auto& [name, type] : kTypes) {
    if (name == ext) return type;
  }
  return std::nullopt;
}

std::unique_ptr<TagLib::File> open_tag_file(FileType type, const char* path, bool read_properties) {
  // Only FLAC takes the frame factory in this overload; the MPEG path passes it in FixedMpegFile.
  auto* frames = TagLib::ID3v2::FrameFactory::instance();
  switch (type) {
    case FileType::Mpeg:
    case FileType::Aac:
      return std::make_unique<FixedMpegFile>(path, read_properties);
    case FileType::Wav:
      return std::make_unique<TagLib::RIFF::WAV::File>(path, read_properties);
    case FileType::Aiff:
      return std::make_unique<TagLib::RIFF::AIFF::File>(path, read_properties);
    case FileType::Mp4:
      return std::make_unique<TagLib::MP4::File>(path, read_properties);
    case FileType::Flac:
      return std::make_unique<TagLib::FLAC::File>(path, frames, read_properties);
    case FileType::OggVorbis:
      return std::make_unique<TagLib::Ogg::Vorbis::File>(path, read_properties);
    case FileType::OggOpus:
      return std::make_unique<TagLib::Ogg::Opus::File>(path, read_properties);
    case FileType::OggSpeex:
      return std::make_unique<TagLib::Ogg::Speex::File>(path, read_properties);
    case FileType::Ape:
      return std::make_unique<TagLib::APE::File>(path, read_properties);
    case FileType::Musepack:
      return std::make_unique<TagLib::MPC::File>(path, read_properties);
    case FileType::WavPack:
      return std::make_unique<TagLib::WavPack::File>(path, read_properties);
  }
  // Reached only for a value outside the enum's named members.
  return nullptr;
}

// TagLib does not take over a stream passed to it, so the stream must outlive the returned file.
// Here no ID3v2 reading fix is added; a caller that needs one wraps the stream before passing it.
std::unique_ptr<TagLib::File> open_tag_file(FileType type, TagLib::IOStream* stream) {
  auto* frames = TagLib::ID3v2::FrameFactory::instance();
  switch (type) {
    case FileType::Mpeg:
    case FileType::Aac:
      return std::make_unique<TagLib::MPEG::File>(stream, frames, false);
    case FileType::Wav:
      return std::make_unique<TagLib::RIFF::WAV::File>(stream, false);
    case FileType::Aiff:
      return std::make_unique<TagLib::RIFF::AIFF::File>(stream, false);
    case FileType::Mp4:
      return std::make_unique<TagLib::MP4::File>(stream, false);
    case FileType::Flac:
      return std::make_unique<TagLib::FLAC::File>(stream, frames, false);
    case FileType::OggVorbis:
      return std::make_unique<TagLib::Ogg::Vorbis::File>(stream, false);
    case FileType::OggOpus:
      return std::make_unique<TagLib::Ogg::Opus::File>(stream, false);
    case FileType::OggSpeex:
      return std::make_unique<TagLib::Ogg::Speex::File>(stream, false);
    case FileType::Ape:
      return std::make_unique<TagLib::APE::File>(stream, false);
    case FileType::Musepack:
      return std::make_unique<TagLib::MPC::File>(stream, false);
    case FileType::WavPack:
      return std::make_unique<TagLib::WavPack::File>(stream, false);
  }
  return nullptr;
}

}  // namespace calyphon::metadata
