/*
 * Puts a Track's title, artist, album, lyrics and cover into an ID3v2 tag as new UTF-8 frames.
 * Each helper first removes the frames its value supersedes, then adds one newly allocated frame,
 * which the tag then owns.
 */
#include "metadata/id3v2_write.h"

#include <vector>

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>

#include "metadata/cover.h"
#include "metadata/taglib_text.h"
#include "metadata/text.h"

namespace calyphon::metadata {
namespace {

using namespace TagLib;

void replace_text_frame(ID3v2::Tag& tag, const char* id, const std::string& text) {
  // Every frame with this id goes, so the tag holds exactly one afterwards.
  tag.removeFrames(id);
  auto* frame = new ID3v2::TextIdentificationFrame(id, String::UTF8);
  frame->setText(from_utf8(text));
  tag.addFrame(frame);
}

// Matches any comment reading takes for lyrics and more, since any line break counts here, however
// short the text.
bool holds_lyrics(const ID3v2::CommentsFrame& comment) {
  const std::string text = to_utf8(comment.text());
  return contains(text, "\n") || contains(text, "[00:") ||
         contains(unicode_lower(to_utf8(comment.description())), "lyric");
}

void replace_lyrics(ID3v2::Tag& tag, const std::string& lyrics) {
  tag.removeFrames("USLT");
  // Collected first and removed afterwards, because removing frames while walking the tag's own
  // COMM list would change that list mid-walk.
  std::vector<ID3v2::Frame*> stale;
  for (auto* frame : tag.frameList("COMM")) {
    auto* comment = dynamic_cast<ID3v2::CommentsFrame*>(frame);
    if (comment != nullptr && holds_lyrics(*comment)) stale.push_back(frame);
  }
  for (auto* frame : stale) tag.removeFrame(frame, true);
  auto* uslt = new ID3v2::UnsynchronizedLyricsFrame(String::UTF8);
  uslt->setLanguage("eng");
  uslt->setText(from_utf8(lyrics));
  tag.addFrame(uslt);
}

void replace_cover(ID3v2::Tag& tag, const CoverImage& cover) {
  tag.removeFrames("APIC");
  auto* apic = new ID3v2::AttachedPictureFrame;
  apic->setTextEncoding(String::UTF8);
  apic->setType(ID3v2::AttachedPictureFrame::FrontCover);
  apic->setDescription("Cover");
  apic->setMimeType(from_utf8(cover.mime));
  apic->setPicture(to_byte_vector(cover.bytes));
  tag.addFrame(apic);
}

}  // namespace

// TIT2 is replaced on every call, even with an empty name; the optional fields only when set.
void write_id3v2_frames(ID3v2::Tag& tag, const Track& track) {
  replace_text_frame(tag, "TIT2", track.name);
  if (track.artist) replace_text_frame(tag, "TPE1", *track.artist);
  if (track.album) replace_text_frame(tag, "TALB", *track.album);
  if (track.lyrics) replace_lyrics(tag, *track.lyrics);
  if (track.cover) {
    // A cover that decode_cover rejects leaves the existing APIC frames in place.
    if (auto cover = decode_cover(*track.cover)) replace_cover(tag, *cover);
  }
}

}  // namespace calyphon::metadata
