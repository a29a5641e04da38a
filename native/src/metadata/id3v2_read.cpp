#include "metadata/id3v2_read.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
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

std::string joined(std::vector<std::string>::const_iterator from, std::vector<std::string>::const_iterator to) {
  std::string out;
  for (; from != to; ++from) out += (out.empty() ? "" : ", ") + *from;
  return out;
}

// The lenient reading of the tag's frames, made once and only when TagLib lost a text.
class LenientFrames {
 public:
  explicit LenientFrames(File& file) : file_(file) {}
  // The fields of the `nth` frame (0-based) with `id`; none when the lenient reading has no such frame.
  const std::vector<std::string>* fields(const ByteVector& id, int nth) {
    if (!frames_) frames_ = frames_leniently(file_);
    for (const LenientFrame& frame : *frames_) {
      if (frame.id != bytes_of(id) || nth-- > 0) continue;
      return frame.fields ? &*frame.fields : nullptr;
    }
    return nullptr;
  }

 private:
  File& file_;
  std::optional<std::vector<LenientFrame>> frames_;
};

// A lyrics, comment or user text frame's description and text, as TagLib reads them; when TagLib
// gave up on the text (an invalid byte, UTF-16 without a mark), as the lenient reading does.
struct DescribedText {
  std::string description, text;
};
DescribedText described_text(const ID3v2::Frame& frame, int nth, LenientFrames& lenient) {
  DescribedText read;
  if (auto* uslt = dynamic_cast<const ID3v2::UnsynchronizedLyricsFrame*>(&frame)) {
    read = {to_utf8(uslt->description()), to_utf8(uslt->text())};
  } else if (auto* comm = dynamic_cast<const ID3v2::CommentsFrame*>(&frame)) {
    read = {to_utf8(comm->description()), to_utf8(comm->text())};
  } else if (auto* txxx = dynamic_cast<const ID3v2::UserTextIdentificationFrame*>(&frame)) {
    const StringList values = txxx->fieldList();  // the description, then the values
    std::vector<std::string> texts;
    for (const auto& value : values) texts.push_back(to_utf8(value));
    if (!texts.empty()) read = {texts.front(), joined(texts.begin() + 1, texts.end())};
  }
  if (read.text.empty() && frame.size() > 1) {
    if (const auto* fields = lenient.fields(frame.frameID(), nth); fields != nullptr && !fields->empty()) {
      read = {fields->front(), joined(fields->begin() + 1, fields->end())};
    }
  }
  return read;
}

std::vector<std::string> lyrics_candidates(const ID3v2::Tag& tag, File& file) {
  LenientFrames lenient(file);
  std::vector<std::string> uslts, comms, texts;
  std::map<ByteVector, int> seen;  // how many frames of each id came before, for the lenient reading
  for (const auto* frame : tag.frameList()) {
    const int nth = seen[frame->frameID()]++;
    if (dynamic_cast<const ID3v2::UnsynchronizedLyricsFrame*>(frame)) {
      std::string text = described_text(*frame, nth, lenient).text;
      if (!trim_unicode(text).empty()) uslts.push_back(std::move(text));
    } else if (dynamic_cast<const ID3v2::CommentsFrame*>(frame)) {
      auto [description, text] = described_text(*frame, nth, lenient);
      if (contains(unicode_lower(description), "lyric") || contains(text, "[00:") || is_long_multiline(text)) {
        comms.push_back(std::move(text));
      }
    } else if (dynamic_cast<const ID3v2::TextIdentificationFrame*>(frame)) {
      // Every text frame, TXXX among them (its text is its values, after the description).
      std::string text = dynamic_cast<const ID3v2::UserTextIdentificationFrame*>(frame)
                             ? described_text(*frame, nth, lenient).text
                             : to_utf8(dynamic_cast<const ID3v2::TextIdentificationFrame*>(frame)->fieldList());
      if (contains(text, "[00:") || is_long_multiline(text)) texts.push_back(std::move(text));
    }
  }
  std::vector<std::string> candidates = std::move(uslts);
  candidates.insert(candidates.end(), std::make_move_iterator(comms.begin()), std::make_move_iterator(comms.end()));
  candidates.insert(candidates.end(), std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()));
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

  auto candidates = lyrics_candidates(tag, file);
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
