#pragma once
// Reading one audio file into a Track: file name, ID3v2 frames (MP3), the primary tag, the
// duration, the cover and the lyrics file beside it. Never fails: what cannot be read stays at
// its default.

#include <sys/stat.h>

#include <optional>
#include <string>

#include "metadata/cover.h"
#include "metadata/track.h"

namespace calyphon::metadata {

// How a Track names its cover: the picture itself as a data URL (one file's details, which the
// tag editor saves back), or a link the page loads it from (lists of many files).
enum class CoverForm { DataUrl, Link };

Track extract_metadata(const std::string& path, CoverForm cover_form = CoverForm::DataUrl);

// A path just found to be a regular file, with the status read then, and, where the listing of its
// folder was at hand, whether that listing holds its lyrics file.
struct ListedFile {
  std::string path;
  struct stat status;
  std::optional<bool> lyrics_file_listed{};
};

// extract_metadata of a listed file: a scan of thousands of files asks the file system once per
// file what it knows already, not once per question.
Track extract_file_metadata(const ListedFile& file, CoverForm cover_form);

// The picture extract_metadata takes as the file's cover; none when the file has none or the path
// names no regular file.
std::optional<CoverImage> read_cover(const std::string& path);

}  // namespace calyphon::metadata
