#include "metadata/primary_tag.h"

#include <vector>

#include <taglib/aifffile.h>
#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/mp4file.h>
#include <taglib/mpcfile.h>
#include <taglib/mpegfile.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>

#include "metadata/ape_item_order.h"
#include "metadata/taglib_text.h"
#include "metadata/text.h"

namespace calyphon::metadata {
namespace {

using namespace TagLib;

// MIME text of a picture as its tag declares it; a picture declaring nothing is taken as JPEG.
std::string declared_mime(const String& mime) { return mime.isEmpty() ? "image/jpeg" : to_utf8(mime); }

std::string mp4_mime(MP4::CoverArt::Format format) {
  switch (format) {
    case MP4::CoverArt::PNG:
      return "image/png";
    case MP4::CoverArt::BMP:
      return "image/bmp";
    case MP4::CoverArt::GIF:
      return "image/gif";
    default:
      return "image/jpeg";
  }
}

std::optional<TagPicture> first_xiph_picture(const List<FLAC::Picture*>& pictures) {
  if (pictures.isEmpty()) return std::nullopt;
  const FLAC::Picture* picture = pictures.front();
  return TagPicture{declared_mime(picture->mimeType()), picture->data()};
}

// APE stores a picture as a binary item "Cover Art (...)": a file name, a NUL, then the bytes.
// The first is taken in the file's order (TagLib lists the items by name).
std::optional<TagPicture> first_ape_picture(File& file, const APE::Tag& tag) {
  const auto& items = tag.itemListMap();
  std::vector<String> keys;
  for (const std::string& key : ape_keys_in_file_order(file)) keys.push_back(String(key, String::UTF8).upper());
  if (keys.empty()) {
    for (const auto& [key, item] : items) keys.push_back(key);
  }
  for (const String& key : keys) {
    if (!items.contains(key)) continue;
    const APE::Item& item = items[key];
    if (item.type() != APE::Item::Binary || !key.upper().startsWith("COVER ART")) continue;
    const ByteVector data = item.binaryData();
    const int nul = data.find('\0');
    if (nul < 0) continue;
    return TagPicture{"image/jpeg", data.mid(static_cast<unsigned int>(nul) + 1)};
  }
  return std::nullopt;
}

MP4::CoverArt::Format mp4_format(const std::string& mime) {
  return mime == "image/png" ? MP4::CoverArt::PNG : MP4::CoverArt::JPEG;
}

FLAC::Picture* new_front_cover(const CoverImage& cover) {
  auto* picture = new FLAC::Picture;
  picture->setType(FLAC::Picture::FrontCover);
  picture->setMimeType(from_utf8(cover.mime));
  picture->setData(to_byte_vector(cover.bytes));
  return picture;
}

// A plain copy of a picture list. It must be taken in a statement of its own: TagLib hands out
// lists that share ownership of the pictures, and one still alive while its owner changes the list
// deletes them all when it goes.
template <typename Picture>
std::vector<Picture*> snapshot(const List<Picture*>& pictures) {
  return {pictures.begin(), pictures.end()};
}

// Replaces the front covers among `pictures` with `front`, put first so that readers, which show
// the first picture, show it; the other pictures keep their order after it. `remove(p, del)` and
// `add(p)` are the list owner's own.
template <typename Picture, typename IsFront, typename Remove, typename Add>
void put_front_cover_first(const std::vector<Picture*>& pictures, Picture* front, IsFront is_front, Remove remove,
                           Add add) {
  std::vector<Picture*> kept;
  for (Picture* picture : pictures) {
    const bool replaced = is_front(picture);
    if (!replaced) kept.push_back(picture);
    remove(picture, replaced);
  }
  add(front);
  for (Picture* picture : kept) add(picture);
}

bool is_flac_front(const FLAC::Picture* picture) { return picture->type() == FLAC::Picture::FrontCover; }

}  // namespace

Tag* primary_tag(File& file, FileType type, bool create) {
  switch (type) {
    case FileType::Mpeg:
    case FileType::Aac: {
      auto& f = static_cast<MPEG::File&>(file);
      return create || f.hasID3v2Tag() ? f.ID3v2Tag(true) : nullptr;
    }
    case FileType::Wav: {
      auto& f = static_cast<RIFF::WAV::File&>(file);
      return create || f.hasID3v2Tag() ? f.ID3v2Tag() : nullptr;
    }
    case FileType::Aiff: {
      auto& f = static_cast<RIFF::AIFF::File&>(file);
      return create || f.hasID3v2Tag() ? f.tag() : nullptr;
    }
    case FileType::Mp4: {
      auto& f = static_cast<MP4::File&>(file);
      return create || f.hasMP4Tag() ? f.tag() : nullptr;
    }
    case FileType::Flac:
      return static_cast<FLAC::File&>(file).xiphComment(create);
    case FileType::OggVorbis:
    case FileType::OggOpus:
    case FileType::OggSpeex:
      return file.tag();
    case FileType::Ape:
      return static_cast<APE::File&>(file).APETag(create);
    case FileType::Musepack:
      return static_cast<MPC::File&>(file).APETag(create);
    case FileType::WavPack:
      return static_cast<WavPack::File&>(file).APETag(create);
  }
  return nullptr;
}

PropertyMap tag_properties(const Tag& tag) {
  // TagLib 1.x gives the full map only through each format's own class, not through Tag.
  if (auto* id3 = dynamic_cast<const ID3v2::Tag*>(&tag)) return id3->properties();
  if (auto* mp4 = dynamic_cast<const MP4::Tag*>(&tag)) return mp4->properties();
  if (auto* comment = dynamic_cast<const Ogg::XiphComment*>(&tag)) return comment->properties();
  if (auto* ape = dynamic_cast<const APE::Tag*>(&tag)) return ape->properties();
  return tag.properties();
}

std::optional<TagPicture> first_picture(File& file, FileType type, Tag& tag) {
  if (auto* id3 = dynamic_cast<ID3v2::Tag*>(&tag)) {
    const auto& frames = id3->frameListMap();
    auto it = frames.find("APIC");
    if (it == frames.end() || it->second.isEmpty()) return std::nullopt;
    auto* apic = dynamic_cast<const ID3v2::AttachedPictureFrame*>(it->second.front());
    if (apic == nullptr) return std::nullopt;
    return TagPicture{declared_mime(apic->mimeType()), apic->picture()};
  }
  if (auto* mp4 = dynamic_cast<MP4::Tag*>(&tag)) {
    if (!mp4->contains("covr")) return std::nullopt;
    const auto covers = mp4->item("covr").toCoverArtList();
    if (covers.isEmpty()) return std::nullopt;
    return TagPicture{mp4_mime(covers.front().format()), covers.front().data()};
  }
  if (auto* comment = dynamic_cast<Ogg::XiphComment*>(&tag)) {
    // FLAC keeps its pictures in blocks of their own beside the comment.
    if (type == FileType::Flac) {
      if (auto picture = first_xiph_picture(static_cast<FLAC::File&>(file).pictureList())) return picture;
    }
    return first_xiph_picture(comment->pictureList());
  }
  if (auto* ape = dynamic_cast<APE::Tag*>(&tag)) return first_ape_picture(file, *ape);
  return std::nullopt;
}

void set_lyrics(Tag& tag, const std::string& lyrics) {
  if (auto* id3 = dynamic_cast<ID3v2::Tag*>(&tag)) {
    id3->removeFrames("USLT");
    auto* frame = new ID3v2::UnsynchronizedLyricsFrame(String::UTF8);
    frame->setLanguage("eng");
    frame->setText(from_utf8(lyrics));
    id3->addFrame(frame);
  } else if (auto* mp4 = dynamic_cast<MP4::Tag*>(&tag)) {
    mp4->setItem("\251lyr", StringList(from_utf8(lyrics)));
  } else if (auto* comment = dynamic_cast<Ogg::XiphComment*>(&tag)) {
    comment->addField("LYRICS", from_utf8(lyrics), true);
  } else if (auto* ape = dynamic_cast<APE::Tag*>(&tag)) {
    ape->addValue("LYRICS", from_utf8(lyrics), true);
  }
}

void set_front_cover(File& file, FileType type, Tag& tag, const CoverImage& cover) {
  if (auto* id3 = dynamic_cast<ID3v2::Tag*>(&tag)) {
    auto* apic = new ID3v2::AttachedPictureFrame;
    apic->setTextEncoding(String::UTF8);
    apic->setType(ID3v2::AttachedPictureFrame::FrontCover);
    apic->setMimeType(from_utf8(cover.mime));
    apic->setPicture(to_byte_vector(cover.bytes));
    const auto is_front = [](const ID3v2::Frame* frame) {
      auto* picture = dynamic_cast<const ID3v2::AttachedPictureFrame*>(frame);
      return picture != nullptr && picture->type() == ID3v2::AttachedPictureFrame::FrontCover;
    };
    const auto pictures = snapshot(id3->frameListMap()["APIC"]);
    put_front_cover_first<ID3v2::Frame>(
        pictures, apic, is_front, [&](ID3v2::Frame* f, bool del) { id3->removeFrame(f, del); },
        [&](ID3v2::Frame* f) { id3->addFrame(f); });
  } else if (auto* mp4 = dynamic_cast<MP4::Tag*>(&tag)) {
    // MP4 covers carry no picture type; the first one is the one shown, so it is the one replaced.
    MP4::CoverArtList covers = mp4->contains("covr") ? mp4->item("covr").toCoverArtList() : MP4::CoverArtList();
    const MP4::CoverArt front(mp4_format(cover.mime), to_byte_vector(cover.bytes));
    if (covers.isEmpty())
      covers.append(front);
    else
      covers.front() = front;
    mp4->setItem("covr", MP4::Item(covers));
  } else if (auto* comment = dynamic_cast<Ogg::XiphComment*>(&tag)) {
    if (type == FileType::Flac) {
      // FLAC keeps its pictures in blocks of their own beside the comment.
      auto& flac = static_cast<FLAC::File&>(file);
      const auto pictures = snapshot(flac.pictureList());
      put_front_cover_first(
          pictures, new_front_cover(cover), is_flac_front,
          [&](FLAC::Picture* p, bool del) { flac.removePicture(p, del); },
          [&](FLAC::Picture* p) { flac.addPicture(p); });
    } else {
      const auto pictures = snapshot(comment->pictureList());
      put_front_cover_first(
          pictures, new_front_cover(cover), is_flac_front,
          [&](FLAC::Picture* p, bool del) { comment->removePicture(p, del); },
          [&](FLAC::Picture* p) { comment->addPicture(p); });
    }
  } else if (auto* ape = dynamic_cast<APE::Tag*>(&tag)) {
    ByteVector data("\0", 1);
    data.append(to_byte_vector(cover.bytes));
    ape->setItem("Cover Art (Front)", APE::Item("Cover Art (Front)", data, true));
  }
}

}  // namespace calyphon::metadata
