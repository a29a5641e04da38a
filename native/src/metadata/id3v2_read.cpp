#include "metadata/id3v2_read.h"

#include <algorithm>
#include <string>
#include <vector>

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>

#include "metadata/cover.h"
#include "metadata/id3v2_text_lenient.h"
#include "metadata/taglib_text.h"
#include "metadata/text.h"

namespace calyphon::metadata {
namespace {

using namespace TagLib;

// The text of the first frame with `id`; none when there is none or it is not a text frame.
std::optional<std::string> first_text(const ID3v2::Tag& tag, File& file, const char* id) {
  const auto& frames = tag.frameListMap();
  auto it = frames.find(ByteVector(id));
  if (it == frames.end() || it->second.isEmpty()) return std::nullopt;
  auto* text = dynamic_cast<const ID3v2::TextIdentificationFrame*>(it->second.front());
  if (text == nullptr) return std::nullopt;
  // A value left empty from a frame that holds more than its encoding byte: TagLib gave up on
  // that value's text (or the UTF-8 conversion of it).
  const StringList values = text->fieldList();
  const bool lost = values.isEmpty() || std::any_of(values.begin(), values.end(), [](const String& value) {
    return value.isEmpty() || to_utf8(value).empty();
  });
  if (lost && text->size() > 1) {
    if (auto lenient = first_text_frame_leniently(file, id)) return lenient;
  }
  return to_utf8(values);
}

bool is_timed(const std::string& text) { return contains(text, "[00:") || contains(text, "[01:"); }
bool is_long_multiline(const std::string& text) { return contains(text, "\n") && text.size() > 30; }

std::vector<std::string> lyrics_candidates(const ID3v2::Tag& tag) {
  std::vector<std::string> candidates;
  const auto& frames = tag.frameList();
  for (const auto* frame : frames) {
    if (auto* uslt = dynamic_cast<const ID3v2::UnsynchronizedLyricsFrame*>(frame)) {
      std::string text = to_utf8(uslt->text());
      if (!trim_unicode(text).empty()) candidates.push_back(std::move(text));
    }
  }
  for (const auto* frame : frames) {
    if (auto* comm = dynamic_cast<const ID3v2::CommentsFrame*>(frame)) {
      std::string text = to_utf8(comm->text());
      if (contains(unicode_lower(to_utf8(comm->description())), "lyric") || contains(text, "[00:") ||
          is_long_multiline(text)) {
        candidates.push_back(std::move(text));
      }
    }
  }
  for (const auto* frame : frames) {
    // TXXX carries a description in its first field: it is a user record, not a text frame.
    if (dynamic_cast<const ID3v2::UserTextIdentificationFrame*>(frame)) continue;
    if (auto* text_frame = dynamic_cast<const ID3v2::TextIdentificationFrame*>(frame)) {
      std::string text = to_utf8(text_frame->fieldList());
      if (contains(text, "[00:") || is_long_multiline(text)) candidates.push_back(std::move(text));
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const std::string& a, const std::string& b) {
    if (is_timed(a) != is_timed(b)) return is_timed(a);
    return a.size() > b.size();
  });
  return candidates;
}

}  // namespace

void read_id3v2_frames(const ID3v2::Tag& tag, File& file, Track& track) {
  if (auto artist = first_text(tag, file, "TPE1")) track.artist = std::move(artist);
  if (auto album = first_text(tag, file, "TALB")) track.album = std::move(album);
  if (auto title = first_text(tag, file, "TIT2")) track.name = std::move(*title);

  auto candidates = lyrics_candidates(tag);
  if (!candidates.empty()) track.lyrics = std::move(candidates.front());
}

std::optional<TagPicture> first_apic(const ID3v2::Tag& tag) {
  const auto& pictures = tag.frameListMap();
  auto it = pictures.find("APIC");
  if (it == pictures.end() || it->second.isEmpty()) return std::nullopt;
  auto* apic = dynamic_cast<const ID3v2::AttachedPictureFrame*>(it->second.front());
  if (apic == nullptr) return std::nullopt;
  return TagPicture{to_utf8(apic->mimeType()), apic->picture()};
}

}  // namespace calyphon::metadata
