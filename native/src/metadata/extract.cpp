#include "metadata/extract.h"

#include <algorithm>
#include <vector>

#include <taglib/mpegfile.h>
#include <taglib/mpegproperties.h>
#include <taglib/oggfile.h>
#include <taglib/oggpageheader.h>

#include "files/file_io.h"
#include "files/path_parts.h"
#include "files/regular_file.h"
#include "metadata/cover_link.h"
#include "metadata/descriptor_stream.h"
#include "metadata/file_types.h"
#include "metadata/id3v2_read.h"
#include "metadata/id3v2_reading_fix.h"
#include "metadata/media_paths.h"
#include "metadata/primary_tag.h"
#include "metadata/probed_duration.h"
#include "metadata/tag_items.h"
#include "metadata/taglib_text.h"
#include "metadata/text.h"
#include "metadata/text_file.h"

namespace calyphon::metadata {
namespace {

std::string default_name(const std::string& path) {
  const auto name = files::file_name(path);
  return name && is_valid_utf8(*name) ? std::string(*name) : "Unknown";
}

// The values of the items named `key`, joined; none when there is no such item.
std::optional<std::string> field(const TagItems& items, std::string_view key) {
  std::optional<std::string> joined;
  for (const auto& [name, value] : items) {
    if (name != key) continue;
    joined = joined ? *joined + ", " + value : value;
  }
  return joined;
}

// Lyrics stored under another name: any item named for lyrics (lyricist too), or a long
// multi-line text. Longer text first; equal lengths in tag order.
std::optional<std::string> lyrics_candidate(const TagItems& items) {
  std::vector<std::string> candidates;
  for (const auto& [key, value] : items) {
    if (contains(unicode_lower(key), "lyric") || (contains(value, "\n") && value.size() >= 31))
      candidates.push_back(value);
  }
  if (candidates.empty()) return std::nullopt;
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return std::move(candidates.front());
}

void read_primary_tag(TagLib::File& file, FileType type, TagLib::Tag& tag, const std::string& path, Track& track) {
  const TagItems items = tag_items_in_order(file, type, tag);
  if (!track.artist) track.artist = field(items, "ARTIST");
  if (!track.album) track.album = field(items, "ALBUM");
  if (track.name == default_name(path)) {
    if (auto title = field(items, "TITLE")) track.name = std::move(*title);
  }
  if (!track.lyrics) {
    const auto lyrics =
        std::find_if(items.begin(), items.end(), [](const auto& item) { return item.first == "LYRICS"; });
    track.lyrics = lyrics != items.end() ? lyrics->second : lyrics_candidate(items);
  }
}

// An MP3 file's first APIC frame as stored, else the primary tag's first picture.
std::optional<TagPicture> file_cover(TagLib::File& file, FileType type, const std::string& ext, TagLib::Tag* tag) {
  std::optional<TagPicture> cover;
  if (ext == "mp3") {
    auto& mpeg = static_cast<TagLib::MPEG::File&>(file);
    if (mpeg.hasID3v2Tag()) cover = first_apic(*mpeg.ID3v2Tag());
  }
  if (!cover && tag != nullptr) cover = first_picture(file, type, *tag);
  return cover;
}

// Whether the Ogg file holds more than one logical stream one after the other (a chain): its last
// page then belongs to another stream than its first.
bool chained_ogg(TagLib::File* file) {
  auto* ogg = dynamic_cast<TagLib::Ogg::File*>(file);
  if (ogg == nullptr) return false;
  const TagLib::Ogg::PageHeader* first = ogg->firstPageHeader();
  const TagLib::Ogg::PageHeader* last = ogg->lastPageHeader();
  return first != nullptr && last != nullptr && first->streamSerialNumber() != last->streamSerialNumber();
}

// TagLib's length, or FFmpeg's where TagLib's is missing, is a guess from one frame's bit rate, or
// misses audio TagLib did not find. None where neither finds any audio in the file.
std::optional<std::uint64_t> audio_duration(TagLib::File* file, FileType type, const std::string& path) {
  const TagLib::AudioProperties* audio = file != nullptr && file->isValid() ? file->audioProperties() : nullptr;
  const auto* mpeg = dynamic_cast<const TagLib::MPEG::Properties*>(audio);
  const bool chained = chained_ogg(file);
  const bool riff_without_audio =
      (type == FileType::Wav || type == FileType::Aiff) && audio != nullptr && audio->lengthInMilliseconds() == 0;
  if (type == FileType::Aac || audio == nullptr || (mpeg != nullptr && mpeg->xingHeader() == nullptr) || chained ||
      riff_without_audio) {
    // A chain's header and a cut file's chunks tell more than plays: its packets are counted.
    if (const auto seconds = probed_duration_seconds(path, chained || riff_without_audio))
      return static_cast<std::uint64_t>(*seconds);
  }
  // No sample rate: TagLib found no audio frame or format chunk, so the file is no audio of its type.
  if (audio == nullptr || audio->sampleRate() <= 0) return std::nullopt;
  return static_cast<std::uint64_t>(std::max(0, audio->lengthInMilliseconds()) / 1000);
}

// `listed` is what a listing told of the path, none when it came from no listing.
Track extract(const std::string& path, const ListedFile* listed, CoverForm cover_form) {
  Track track;
  track.path = utf8_lossy(path);
  track.name = default_name(path);
  const std::string ext = lower_extension(path);

  const auto type = file_type_for_ext(ext);
  if (type && (listed != nullptr || files::is_regular_file(path))) {
    const auto file = open_tag_file(*type, path.c_str(), true);
    if (file && file->isValid()) {
      if (ext == "mp3") {
        auto& mpeg = static_cast<TagLib::MPEG::File&>(*file);
        if (mpeg.hasID3v2Tag()) read_id3v2_frames(*mpeg.ID3v2Tag(), mpeg, track);
      }
      auto* tag = primary_tag(*file, *type, false);
      if (tag != nullptr) read_primary_tag(*file, *type, *tag, path, track);
      if (auto cover = file_cover(*file, *type, ext, tag)) {
        if (cover_form == CoverForm::DataUrl)
          track.cover = data_url(cover->mime, bytes_of(cover->bytes));
        else
          track.cover = listed != nullptr ? cover_link(path, listed->status) : cover_link(path);
      }
    }
    // Raw AAC has a length even where TagLib cannot read the file at all.
    if ((file && file->isValid()) || *type == FileType::Aac) track.duration = audio_duration(file.get(), *type, path);
  }

  const std::string sidecar = sidecar_path(path);
  const bool sidecar_found =
      listed != nullptr && listed->lyrics_file_listed ? *listed->lyrics_file_listed : files::path_exists(sidecar);
  if (sidecar_found) {
    if (auto text = read_utf8_file(sidecar)) track.lyrics = std::move(text).value();
  }
  return track;
}

}  // namespace

Track extract_metadata(const std::string& path, CoverForm cover_form) { return extract(path, nullptr, cover_form); }

Track extract_file_metadata(const ListedFile& file, CoverForm cover_form) {
  return extract(file.path, &file, cover_form);
}

std::optional<CoverImage> read_cover(const std::string& path) {
  const std::string ext = lower_extension(path);
  const auto type = file_type_for_ext(ext);
  if (!type) return std::nullopt;
  // Read through the descriptor the check was made on: a path swapped for a FIFO after a check by
  // name would block the reader until a writer came.
  auto opened = files::open_regular_file(path);
  if (!opened) return std::nullopt;
  DescriptorStream stream(opened.value().fd, path);
  Id3v2ReadingFix fixed(stream);  // as the tags are read, so a cover in such a tag is found too
  const auto file = open_tag_file(*type, &fixed);
  if (!file || !file->isValid()) return std::nullopt;
  auto cover = file_cover(*file, *type, ext, primary_tag(*file, *type, false));
  if (!cover) return std::nullopt;
  return CoverImage{std::move(cover->mime), std::string(bytes_of(cover->bytes))};
}

}  // namespace calyphon::metadata
