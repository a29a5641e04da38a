/*
 * Exercises update_metadata, which writes a Track's name, artist, album, cover and lyrics into an
 * audio file's tags, and commands::save_track_metadata, which wraps it and emits
 * "metadata-updated" on success. Each test makes a fixture with test::make_audio in a TempDir,
 * saves, and reads the result back through extract_metadata or directly through TagLib's
 * per-format classes to see which frames and pictures remain. Damaged ID3v2 headers, oversize FLAC
 * blocks, RIFF or IFF files without chunks, a full disk and a read-only folder are used to check
 * that a refused or failed save leaves the file byte identical. Side effects are checked too: a
 * sibling .lrc file, and peak memory on a file past 4 GiB, measured in a child process.
 */
#include "metadata/update.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

#include <taglib/aifffile.h>
#include <taglib/apetag.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>

#include "commands/library/library_commands.h"
#include "fixtures.h"
#include "metadata/base64.h"
#include "metadata/extract.h"
#include "metadata/track_json.h"
#include "support/fake_shell.h"

namespace calyphon::metadata {
namespace {

using namespace TagLib;
using test::TempDir;

// A data URL, the form a cover takes in a Track and the form extract_metadata returns for a PNG
// picture.
std::string png_url() { return "data:image/png;base64," + base64_encode(test::png_bytes()); }

TEST(UpdateMetadata, RoundTripsEveryWritableFormat) {
  for (const char* format : {"mp3", "flac", "m4a", "ogg", "wav"}) {
    TempDir dir;
    const std::string path = dir.file(std::string("song.") + format);
    test::make_audio(format, path);
    // Track.path names another file, so the target is the path argument, not the Track's path.
    // Duration is not in the update, yet it reads back as 1 from the audio.
    const Track update{.path = "/elsewhere.mp3",
                       .name = "Tïtle",
                       .artist = "Artist",
                       .album = "Album",
                       .cover = png_url(),
                       .lyrics = "[00:01.00] one\n[00:02.00] two"};
    // Status converts to true on success; error() carries the message that is printed on failure.
    const Status saved = update_metadata(path, update);
    ASSERT_TRUE(saved) << format << ": " << saved.error();
    const Track read = extract_metadata(path);
    EXPECT_EQ(read.name, "Tïtle") << format;
    EXPECT_EQ(read.artist, "Artist") << format;
    EXPECT_EQ(read.album, "Album") << format;
    EXPECT_EQ(read.lyrics, update.lyrics) << format;
    EXPECT_EQ(read.cover, png_url()) << format;
    EXPECT_EQ(read.duration, 1u) << format;

    // Absent fields never remove a value; an undecodable cover leaves the picture alone.
    ASSERT_TRUE(update_metadata(path, Track{.path = path, .name = "New", .cover = "data:image/png;base64,@@"}));
    const Track again = extract_metadata(path);
    EXPECT_EQ(again.name, "New") << format;
    EXPECT_EQ(again.artist, "Artist") << format;
    EXPECT_EQ(again.album, "Album") << format;
    EXPECT_EQ(again.lyrics, update.lyrics) << format;
    EXPECT_EQ(again.cover, png_url()) << format;
  }
}

// The tag is first filled with German lyrics, a two-line comment, a one-line comment, and front
// and back pictures, all of which the update has to sort out.
TEST(UpdateMetadata, Mp3LyricsAndCoverReplaceTheirFrames) {
  TempDir dir;
  const std::string path = dir.file("a.mp3");
  test::make_audio("mp3", path);
  {
    MPEG::File file(path.c_str());
    auto* tag = file.ID3v2Tag(true);
    auto* german = new ID3v2::UnsynchronizedLyricsFrame;
    german->setLanguage("deu");
    german->setText("alt");
    tag->addFrame(german);
    auto* two_lines = new ID3v2::CommentsFrame;
    two_lines->setText("two\nlines");
    tag->addFrame(two_lines);
    auto* plain = new ID3v2::CommentsFrame;
    plain->setText("keep me");
    tag->addFrame(plain);
    for (auto type : {ID3v2::AttachedPictureFrame::FrontCover, ID3v2::AttachedPictureFrame::BackCover}) {
      auto* pic = new ID3v2::AttachedPictureFrame;
      pic->setType(type);
      pic->setPicture("xx");
      tag->addFrame(pic);
    }
    // Saved as ID3v2.3 so that the majorVersion check below shows the update rewrote the tag as
    // 2.4.
    ASSERT_TRUE(file.save(MPEG::File::ID3v2, File::StripNone, ID3v2::v3));
  }
  ASSERT_TRUE(
      update_metadata(path, Track{.path = path, .name = "n", .cover = "data:image/webp;base64,YWI=", .lyrics = "new"}));

  MPEG::File file(path.c_str());
  ASSERT_TRUE(file.hasID3v2Tag());
  auto* tag = file.ID3v2Tag();
  EXPECT_EQ(tag->header()->majorVersion(), 4u);
  // The German USLT frame is gone; the single one left is the new lyrics, in "eng".
  const auto lyrics = tag->frameList("USLT");
  ASSERT_EQ(lyrics.size(), 1u);
  auto* uslt = dynamic_cast<ID3v2::UnsynchronizedLyricsFrame*>(lyrics.front());
  EXPECT_EQ(uslt->language(), ByteVector("eng"));
  EXPECT_EQ(uslt->text(), "new");
  // The two-line COMM frame was removed along with the old lyrics, while the one-line comment
  // stays.
  const auto comments = tag->frameList("COMM");
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments.front()->toString(), "keep me");
  // Both old pictures, front and back, were replaced by one front cover holding the decoded bytes
  // "ab".
  const auto pictures = tag->frameList("APIC");
  ASSERT_EQ(pictures.size(), 1u);
  auto* apic = dynamic_cast<ID3v2::AttachedPictureFrame*>(pictures.front());
  EXPECT_EQ(apic->type(), ID3v2::AttachedPictureFrame::FrontCover);
  EXPECT_EQ(apic->description(), "Cover");
  EXPECT_EQ(apic->mimeType(), "image/jpeg");  // only PNG is ever labelled other than JPEG
  EXPECT_EQ(apic->picture(), ByteVector("ab"));
}

// Gives the file an old front cover and a back cover, in that order, the way each format keeps them.
void add_front_and_back_covers(const std::string& format, const std::string& path) {
  // Each picture's data is a short text marker, so a later read can tell which old picture
  // survived.
  const auto picture = [](FLAC::Picture::Type type) {
    auto* pic = new FLAC::Picture;
    pic->setType(type);
    pic->setMimeType("image/jpeg");
    pic->setData(type == FLAC::Picture::FrontCover ? "old front" : "back");
    return pic;
  };
  const auto apic = [](ID3v2::AttachedPictureFrame::Type type) {
    auto* frame = new ID3v2::AttachedPictureFrame;
    frame->setType(type);
    frame->setMimeType("image/jpeg");
    frame->setPicture(type == ID3v2::AttachedPictureFrame::FrontCover ? "old front" : "back");
    return frame;
  };
  FileRef ref(path.c_str());
  File* file = ref.file();
  // WavPack keeps covers as APE binary items named by side; by convention an item's value starts
  // with a NUL-terminated file name, here empty, before the picture bytes.
  if (auto* wv = dynamic_cast<WavPack::File*>(file)) {
    for (const char* side : {"Front", "Back"}) {
      ByteVector data("\0", 1);
      data.append(side == std::string("Front") ? "old front" : "back");
      const String key = String("Cover Art (") + side + ")";
      wv->APETag(true)->setItem(key, APE::Item(key, data, true));
    }
  } else if (auto* flac = dynamic_cast<FLAC::File*>(file)) {
    for (auto type : {FLAC::Picture::FrontCover, FLAC::Picture::BackCover}) flac->addPicture(picture(type));
  } else if (auto* comment = dynamic_cast<Ogg::XiphComment*>(file->tag())) {
    for (auto type : {FLAC::Picture::FrontCover, FLAC::Picture::BackCover}) comment->addPicture(picture(type));
  } else {
    // WAV's ID3v2 tag and AIFF's tag() are both ID3v2 tags, so the same APIC frames fit either.
    auto* id3 = format == "wav" ? dynamic_cast<RIFF::WAV::File*>(file)->ID3v2Tag()
                                : dynamic_cast<RIFF::AIFF::File*>(file)->tag();
    for (auto type : {ID3v2::AttachedPictureFrame::FrontCover, ID3v2::AttachedPictureFrame::BackCover})
      id3->addFrame(apic(type));
  }
  ASSERT_TRUE(file->save()) << format;
}

TEST(UpdateMetadata, NewFrontCoverIsReadBackAndTheBackCoverStays) {
  // Each format gets an old front cover and a back cover before the new cover is saved.
  for (const std::string format : {"flac", "ogg", "opus", "wav", "aiff", "wv"}) {
    TempDir dir;
    const std::string path = dir.file("a." + format);
    test::make_audio(format, path);
    add_front_and_back_covers(format, path);
    // TagLib writes APE items sorted by name, so there the back cover comes first.
    ASSERT_TRUE(extract_metadata(path).cover->ends_with(base64_encode(format == "wv" ? "back" : "old front")))
        << format;

    // An APE picture declares no type, so it reads as JPEG.
    const std::string read_back =
        format == "wv" ? "data:image/jpeg;base64," + base64_encode(test::png_bytes()) : png_url();
    // Only the front cover is given, so the back cover must stay.
    ASSERT_TRUE(update_metadata(path, Track{.path = path, .name = "n", .cover = png_url()})) << format;
    EXPECT_EQ(extract_metadata(path).cover, read_back) << format;
    // Saving the cover that reading gave changes nothing more.
    ASSERT_TRUE(update_metadata(path, Track{.path = path, .name = "n", .cover = read_back})) << format;
    EXPECT_EQ(extract_metadata(path).cover, read_back) << format;

    std::vector<std::string> pictures;
    const auto file = FileRef(path.c_str());
    if (auto* wv = dynamic_cast<WavPack::File*>(file.file())) {
      // APE pictures carry their type in their item's name and no MIME type.
      const auto& items = wv->APETag()->itemListMap();
      // TagLib upper-cases APE item keys, so the map is looked up in upper case even though the
      // items were written mixed case.
      for (const char* key : {"COVER ART (FRONT)", "COVER ART (BACK)"}) {
        const ByteVector data = items.contains(key) ? items[key].binaryData() : ByteVector();
        const std::string bytes(data.data(), data.size());
        const bool png = bytes.ends_with(test::png_bytes());
        // Builds the same "mime type" strings as the other branches, 3 for front and 4 for back in
        // the picture-type numbering, so that every format is compared against one list.
        if (png || bytes.ends_with("back")) pictures.push_back(png ? "image/png 3" : "image/jpeg 4");
      }
    } else if (auto* flac = dynamic_cast<FLAC::File*>(file.file())) {
      for (auto* pic : flac->pictureList())
        pictures.push_back(pic->mimeType().to8Bit() + " " + std::to_string(pic->type()));
    } else if (auto* comment = dynamic_cast<Ogg::XiphComment*>(file.tag())) {
      for (auto* pic : comment->pictureList())
        pictures.push_back(pic->mimeType().to8Bit() + " " + std::to_string(pic->type()));
    } else {
      auto* id3 = format == "wav" ? dynamic_cast<RIFF::WAV::File*>(file.file())->ID3v2Tag()
                                  : dynamic_cast<RIFF::AIFF::File*>(file.file())->tag();
      for (auto* frame : id3->frameList("APIC")) {
        auto* pic = dynamic_cast<ID3v2::AttachedPictureFrame*>(frame);
        pictures.push_back(pic->mimeType().to8Bit() + " " + std::to_string(pic->type()));
      }
    }
    // The list checks order and type together: the new PNG front comes first and the untouched
    // JPEG back follows.
    EXPECT_EQ(pictures, (std::vector<std::string>{"image/png 3", "image/jpeg 4"})) << format;
  }
}

// Both extensions get the same mp2 audio, so only the name decides how the file is opened.
TEST(UpdateMetadata, MpegLayerOneAndTwoGainNoId3v1Tag) {
  for (const std::string ext : {"mp2", "mp1"}) {
    TempDir dir;
    const std::string path = dir.file("a." + ext);
    // The first save must write only an ID3v2 tag, adding neither ID3v1 nor APE.
    test::make_audio("mp2", path);
    ASSERT_TRUE(update_metadata(path, Track{.path = path, .name = "Title"})) << ext;
    {
      MPEG::File file(path.c_str());
      EXPECT_FALSE(file.hasID3v1Tag()) << ext;
      EXPECT_FALSE(file.hasAPETag()) << ext;
      EXPECT_EQ(file.ID3v2Tag()->title().to8Bit(true), "Title") << ext;
      // A tag the file already has stays as it was.
      file.ID3v1Tag(true)->setTitle("Old v1");
      // Writes an ID3v1 title alone. DoNotDuplicate keeps it from being copied into other tags, so
      // the ID3v2 title stays "Title" until the next save.
      ASSERT_TRUE(file.save(MPEG::File::ID3v1, File::StripNone, ID3v2::v4, File::DoNotDuplicate));
    }
    ASSERT_TRUE(update_metadata(path, Track{.path = path, .name = "Again"})) << ext;
    MPEG::File again(path.c_str());
    EXPECT_EQ(again.ID3v1Tag()->title().to8Bit(true), "Old v1") << ext;
    EXPECT_EQ(again.ID3v2Tag()->title().to8Bit(true), "Again") << ext;
  }
}

TEST(UpdateMetadata, WhatTheFormatCannotHoldIsRefusedAndTheFileKept) {
  // 1 << 24 is 16777216 bytes, one past 16777215, the largest length a FLAC block's 24-bit length
  // field holds.
  const std::string big(1u << 24, 'x');  // one byte past a FLAC block's limit once framed
  struct Case {
    std::string format;
    Track update;
    std::string error;
  };
  // One case exceeds the picture block and one the comment block. Each expects its exact message
  // and a file unchanged down to the byte.
  const std::vector<Case> cases = {
      {"flac", Track{.name = "n", .cover = "data:image/png;base64," + base64_encode(big)},
       "The cover is too large for a FLAC file: a picture may take at most 16777215 bytes"},
      {"flac", Track{.name = "n", .lyrics = big},
       "The tag is too large for a FLAC file: its text may take at most 16777215 bytes"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.file("a." + c.format);
    test::make_audio(c.format, path);
    const std::string before = test::read_file(path);
    EXPECT_EQ(update_metadata(path, c.update).error(), c.error) << c.format;
    EXPECT_EQ(test::read_file(path), before) << c.format;
  }
}

// The size an ID3v2 header declares, and a header declaring another.
std::uint32_t declared_id3v2_size(const std::string& bytes) {
  // The ID3v2 size is a synchsafe integer in bytes 6 to 9, seven bits each with the most
  // significant first, and it excludes the 10-byte header; bytes 00 00 02 01 give 2 * 128 + 1 =
  // 257.
  return (std::uint32_t(bytes[6]) << 21) | (std::uint32_t(bytes[7]) << 14) | (std::uint32_t(bytes[8]) << 7) |
         std::uint32_t(bytes[9]);
}
void declare_id3v2_size(std::string& bytes, std::uint32_t n) {
  // The inverse: it masks each seven-bit group, so n must be below 2^28 to round-trip, and
  // 0x0FFFFFFF is the largest value.
  bytes.replace(6, 4,
                std::string{char((n >> 21) & 0x7F), char((n >> 14) & 0x7F), char((n >> 7) & 0x7F), char(n & 0x7F)});
}

// The save replaces the bytes an ID3v2 header declares with a tag made of the frames TagLib
// read. Where that would drop what it could not read (a size reaching into the audio, a footer
// that is not there), the file is refused as it is; whatever lies after the declared end (zero
// padding, junk other taggers left, the audio) is kept byte for byte.
TEST(UpdateMetadata, AnId3v2TagIsReplacedOnlyWhereItWasReadWhole) {
  const std::string past_end =
      "The file's ID3v2 tag is damaged: it claims more bytes than the file holds. The file was left as it was";
  const std::string unreadable =
      "The file's ID3v2 tag is damaged: part of it cannot be read, and a save would lose it. The file was left as it "
      "was";
  const std::string mismatch =
      "The file's ID3v2 tag is damaged: its header does not match it. The file was left as it was";
  const auto after_tag = [](std::string inserted) {
    // Puts the bytes right after the declared end of the tag (10 header bytes plus the declared
    // size), where the audio starts.
    return [inserted](std::string& b) { b.insert(10 + declared_id3v2_size(b), inserted); };
  };
  const auto extended = [](bool crc) {
    return [crc](std::string& b) {
      // Swaps the whole tag for one built by hand, with an extended header and optionally a CRC.
      b.replace(0, 10 + declared_id3v2_size(b), test::handmade_id3v2_tag({.extended = true, .crc = crc}));
    };
  };
  std::string junk;
  // Repeats a to z so the junk is non-zero and cannot pass for padding.
  for (int i = 0; i < 300; ++i) junk += static_cast<char>('a' + i % 26);
  struct Case {
    std::string label, format;
    std::function<void(std::string& bytes)> damage;
    std::string error;  // empty: the save goes through, keeps every byte after the tag and the tags
  };
  // 0x0FFFFFFF reaches past any fixture's end. The three enlargements reach into the audio, so
  // part of the declared tag cannot be parsed. Setting bit 0x10 of the flags byte announces a
  // footer that is absent.
  const std::vector<Case> cases = {
      {"size past the end", "mp3", [](std::string& b) { declare_id3v2_size(b, 0x0FFFFFFF); }, past_end},
      {"40 KB too large", "mp3", [](std::string& b) { declare_id3v2_size(b, declared_id3v2_size(b) + 40 * 1024); },
       unreadable},
      {"100 KB too large", "mp2", [](std::string& b) { declare_id3v2_size(b, declared_id3v2_size(b) + 100 * 1024); },
       unreadable},
      {"one byte too large", "mp2", [](std::string& b) { declare_id3v2_size(b, declared_id3v2_size(b) + 1); },
       unreadable},
      {"a footer announced, none there", "mp3", [](std::string& b) { b[5] |= 0x10; }, mismatch},
      {"zeros after the tag", "mp3", after_tag(std::string(300, '\0')), ""},
      {"70,000 zeros after the tag", "mp3", after_tag(std::string(70000, '\0')), ""},
      {"300 junk bytes after the tag", "mp3", after_tag(junk), ""},
      {"128 junk bytes after the tag", "mp2", after_tag(junk.substr(0, 128)), ""},
      {"ID3v2.3 with an extended header", "mp3", extended(false), ""},
      {"ID3v2.3 with an extended header and CRC", "mp3", extended(true), ""},
      {"ID3v2.4 with a footer", "mp3",
       [](std::string& b) {
         b.replace(0, 10 + declared_id3v2_size(b), test::handmade_id3v2_tag({.version = 4, .footer = true}));
       },
       ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.file("a." + c.format);
    test::make_audio(c.format, path, 10);
    // This first save creates the ID3v2 tag that the damage then edits. It also sets artist and
    // album so the second save can be checked for keeping them.
    ASSERT_TRUE(update_metadata(path, Track{.path = path, .name = "Before", .artist = "Artist", .album = "Album"}));
    std::string bytes = test::read_file(path);
    ASSERT_EQ(bytes.substr(0, 3), "ID3");
    c.damage(bytes);
    test::write_file(path, bytes);
    // For example, a declared size of 1000 with the footer flag ends the tag at byte 1020.
    const std::size_t end = 10 + declared_id3v2_size(bytes) + (bytes[5] & 0x10 ? 10 : 0);  // a footer's too
    // std::min keeps substr in range when the declared end lies past the file; after is then
    // empty.
    const std::string after = bytes.substr(std::min(bytes.size(), end));

    const Status saved = update_metadata(path, Track{.path = path, .name = "After"});
    if (c.error.empty()) {
      EXPECT_TRUE(saved) << c.label << ": " << saved.error();
      const Track read = extract_metadata(path);
      EXPECT_EQ(read.name, "After") << c.label;
      EXPECT_EQ(read.artist, "Artist") << c.label;
      EXPECT_EQ(read.album, "Album") << c.label;
      EXPECT_TRUE(test::read_file(path).ends_with(after)) << c.label << ": the bytes after the tag changed";
    } else {
      // Printing "saved" on success makes an unexpected success show up in the comparison instead
      // of calling error() on it.
      EXPECT_EQ(saved ? "saved" : saved.error(), c.error) << c.label << ", " << c.format;
      EXPECT_TRUE(test::read_file(path) == bytes) << c.label << ", " << c.format << ": the file changed";
    }
  }
}

// The lyrics file is the .lrc beside the audio with the same stem.
TEST(UpdateMetadata, LyricsFileIsRewrittenOnlyWhenItExists) {
  TempDir dir;
  const std::string path = dir.file("a.ogg");
  test::make_audio("ogg", path);
  ASSERT_TRUE(update_metadata(path, Track{.path = path, .name = "n", .lyrics = "tag words"}));
  // An absent .lrc is not created, even when the update has lyrics.
  EXPECT_FALSE(std::filesystem::exists(dir.file("a.lrc")));

  test::write_file(dir.file("a.lrc"), "old side");
  ::chmod(dir.file("a.lrc").c_str(), 0640);
  ASSERT_TRUE(update_metadata(path, Track{.path = path, .name = "n"}));
  EXPECT_EQ(test::read_file(dir.file("a.lrc")), "");  // absent lyrics empty the file
  EXPECT_EQ(std::filesystem::status(dir.file("a.lrc")).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(extract_metadata(path).lyrics, "");
}

TEST(UpdateMetadata, FailuresNameTheProblem) {
  TempDir dir;
  // An unknown extension fails with a fixed message before any content is read.
  const std::string alac = dir.file("a.alac");
  test::write_file(alac, "data");
  EXPECT_EQ(update_metadata(alac, Track{.path = alac, .name = "n"}).error(),
            "No format could be determined from the provided file");
  const std::string fake = dir.file("fake.flac");
  test::write_file(fake, "not audio at all");
  // A known extension over non-audio content fails too, and leaves the bytes untouched.
  EXPECT_FALSE(update_metadata(fake, Track{.path = fake, .name = "n"}));
  EXPECT_EQ(test::read_file(fake), "not audio at all");
}

// TagLib walks a RIFF or IFF file it cannot find its chunks in, writes nothing and reports
// success; the save reports what happened instead.
TEST(SaveTrackMetadata, AFileTheTagCannotBeWrittenToIsAnErrorAndNoEvent) {
  TempDir dir;
  const std::string mp3 = dir.file("stream.mp3");
  test::make_audio("mp3", mp3);
  std::string noise;
  // A fixed pattern of varied bytes that forms no RIFF or IFF chunk.
  for (int i = 0; i < 1000; ++i) noise += static_cast<char>(i * 37 % 251);
  for (const std::string ext : {"wav", "aiff"}) {
    for (const std::string& bytes :
         {std::string(), std::string("RIFF\0\0"), std::string("FORM\0\0\0\x04AIFF"), noise, test::read_file(mp3)}) {
      const std::string path = dir.file("a." + ext);
      test::write_file(path, bytes);
      calyphon::testing::FakeApp app;
      const Status saved = commands::save_track_metadata(app, path, Track{.path = path, .name = "New"});
      EXPECT_EQ(saved ? "saved" : saved.error(), "The file could not be read as audio of its type")
          << ext << ", " << bytes.size() << " bytes";
      // A refused save emits no event.
      EXPECT_TRUE(app.emitted().empty()) << ext << ", " << bytes.size() << " bytes";
      EXPECT_TRUE(test::read_file(path) == bytes) << ext << ", " << bytes.size() << " bytes";
    }
  }
}

// A FLAC file past 4 GiB: real audio, then a hole (no room taken where the file system keeps
// holes) and a marker in its last bytes. The save keeps every byte after the tag and takes no more
// memory than the tag needs. Skipped where the disk is too short for a copy that fills the hole.
TEST(UpdateMetadata, AFilePast4GiBIsSavedWholeAndNeverHeldInMemory) {
  TempDir dir;
  struct statvfs disk {};
  ASSERT_EQ(::statvfs(dir.path().c_str(), &disk), 0);
  constexpr std::uint64_t k4GiB = 1ULL << 32;
  // f_bavail counts free blocks and f_frsize their size in bytes, so the product is the free space
  // in bytes.
  if (static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize < 2 * k4GiB) {
    GTEST_SKIP() << "needs 8 GiB free beside " << dir.path();
  }
  const std::string path = dir.file("big.flac");
  test::make_audio("flac", path, 3);
  const std::string audio = test::read_file(path);
  const std::string marker = "the last bytes of a very long file";
  // 4096 bytes past 4 GiB, so offsets no longer fit in 32 bits.
  const std::uint64_t size = k4GiB + 4096;
  // Extending the file leaves the fixture's audio at the start and zeros after it, up to the
  // marker.
  std::filesystem::resize_file(path, size);
  {
    std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(static_cast<std::streamoff>(size - marker.size()));
    out << marker;
  }

  long peak_kib = 0;
  // The save runs through test::run_in_child, which here also fills peak_kib. The limit of 256 MiB
  // is far below the file's size.
  ASSERT_TRUE(test::run_in_child([] {}, [&] { return update_metadata(path, Track{.path = path, .name = "Big"}).ok(); },
                                 &peak_kib));
  EXPECT_LT(peak_kib, 256 * 1024) << "peak memory in KiB";
  EXPECT_EQ(std::filesystem::file_size(path), size);
  std::ifstream in(path, std::ios::binary);
  // Half the fixture, measured back from the audio's end.
  const std::size_t kept = audio.size() / 2;  // well past the tag, up to the audio's end
  std::string head(kept, '\0'), tail(marker.size(), '\0');
  // The read uses the same offset as in the fixture, so it also requires the audio not to have
  // moved.
  in.seekg(static_cast<std::streamoff>(audio.size() - kept));
  in.read(head.data(), static_cast<std::streamsize>(kept));
  in.seekg(static_cast<std::streamoff>(size - marker.size()));
  in.read(tail.data(), static_cast<std::streamsize>(marker.size()));
  EXPECT_TRUE(head == audio.substr(audio.size() - kept)) << "the audio changed";
  EXPECT_EQ(tail, marker);
  EXPECT_EQ(extract_metadata(path).name, "Big");
}

TEST(UpdateMetadata, AFailedWriteLeavesTheFileByteIdentical) {
  TempDir dir;
  const std::string path = dir.file("keep.flac");
  test::make_audio("flac", path, 3);
  ASSERT_TRUE(update_metadata(path, Track{.path = path, .name = "Original", .artist = "A"}));
  const std::string before = test::read_file(path);

  // The disk fills up half way through the new copy.
  const auto small_disk = [&] {
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of killing the
    // child.
    std::signal(SIGXFSZ, SIG_IGN);
    // Half the file's size, so a complete copy can never be written.
    const rlimit limit{before.size() / 2, before.size() / 2};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
  EXPECT_FALSE(test::run_in_child(small_disk, [&] {
    return update_metadata(path, Track{.path = path, .name = "Changed", .lyrics = std::string(5000, 'l')}).ok();
  }));
  EXPECT_EQ(test::read_file(path), before);
  // Only the original file remains in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no scratch file left

  // A read-only file in a read-only folder, saved by an ordinary user.
  ::chmod(path.c_str(), 0444);
  ::chmod(dir.path().c_str(), 0555);
  // Run as an ordinary user because root would bypass the permission bits and the save could
  // succeed.
  EXPECT_FALSE(test::run_in_child(test::as_ordinary_user,
                                  [&] { return update_metadata(path, Track{.path = path, .name = "X"}).ok(); }));
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(test::read_file(path), before);
}

TEST(SaveTrackMetadata, SendsTheUpdateOnceOnSuccessOnly) {
  TempDir dir;
  const std::string path = dir.file("a.mp3");
  test::make_audio("mp3", path);
  calyphon::testing::FakeApp app;
  // The update comes from JSON with an unknown key and a path other than the file's.
  const Track update = track_from_json(Json::parse(R"({"path":"p","name":"N","artist":"A","id":"x"})")).value();
  ASSERT_TRUE(commands::save_track_metadata(app, path, update));
  ASSERT_EQ(app.emitted().size(), 1u);
  EXPECT_EQ(app.emitted()[0].first, "metadata-updated");
  // The event carries the Track as given, path "p" included, not the saved file's path.
  EXPECT_EQ(app.emitted()[0].second.dump(), track_to_json(update).dump());

  EXPECT_EQ(commands::save_track_metadata(app, dir.file("gone.mp3"), update).error(), "File not found");
  test::write_file(dir.file("a.alac"), "x");
  EXPECT_FALSE(commands::save_track_metadata(app, dir.file("a.alac"), update));
  // Neither the missing file nor the unknown format emitted anything, so the count is still the
  // first success.
  EXPECT_EQ(app.emitted().size(), 1u);
}

// A lyrics file that is no regular file is passed over without being opened (a FIFO would block
// the save, a device would never end): the tag is saved and the windows are told.
TEST(SaveTrackMetadata, ALyricsFileThatIsNoRegularFileIsPassedOver) {
  // A directory, a FIFO and a symlink to a character device, each given the lyrics file's name.
  const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> kinds = {
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
      {"link to a device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
  };
  for (const auto& [kind, make] : kinds) {
    TempDir dir;
    const std::string path = dir.file("a.flac");
    test::make_audio("flac", path);
    make(dir.file("a.lrc"));
    calyphon::testing::FakeApp app;
    const Status saved =
        commands::save_track_metadata(app, path, Track{.path = path, .name = "Saved", .lyrics = "words"});
    EXPECT_TRUE(saved) << kind << ": " << (saved ? "" : saved.error());
    // The update is still announced exactly once.
    EXPECT_EQ(app.emitted().size(), 1u) << kind;
    EXPECT_EQ(extract_metadata(path).name, "Saved") << kind;
  }
}

}  // namespace
}  // namespace calyphon::metadata
