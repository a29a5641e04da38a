#pragma once
// Which TagLib file class reads a file, decided by the file name's extension alone, and which of
// the file's tags is its primary one. Only the primary tag is ever read or written.

#include <memory>
#include <optional>
#include <string_view>

#include <taglib/tfile.h>
#include <taglib/tiostream.h>

namespace calyphon::metadata {

enum class FileType { Mpeg, Wav, Aiff, Aac, Mp4, Flac, OggVorbis, OggOpus, OggSpeex, Ape, Musepack, WavPack };

// The type for a lower-cased extension; none for an extension the tag library does not handle.
std::optional<FileType> file_type_for_ext(std::string_view lower_ext);

// Opens a file of the given type; check isValid() before use.
std::unique_ptr<TagLib::File> open_tag_file(FileType type, const char* path, bool read_properties);
std::unique_ptr<TagLib::File> open_tag_file(FileType type, TagLib::IOStream* stream);

}  // namespace calyphon::metadata
