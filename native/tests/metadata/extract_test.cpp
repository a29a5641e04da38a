/*
 * Tests how extract_metadata reads tracks: defaults for untagged or unreadable files, which ID3v2
 * frames and pictures win, the tags of FLAC, MP4, Ogg, Opus and WavPack, lyrics picked from tag
 * candidates or a sidecar .lrc file, lenient decoding of malformed ID3v2 text, and durations
 * checked against ffprobe. Helpers build ID3v2 frames through TagLib and write them into a freshly
 * made mp3. Where TagLib cannot write the wanted form, a test assembles the tag byte by byte or
 * patches the saved file's bytes. Each case works in its own TempDir. The duration test runs
 * ffmpeg and ffprobe through the shell, so both must be installed.
 */
#include "metadata/extract.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/tpropertymap.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/vorbisfile.h>

#include "fixtures.h"
#include "metadata/base64.h"
#include "metadata/file_types.h"
#include "metadata/taglib_text.h"
#include "metadata/update.h"

namespace calyphon::metadata {
namespace {

using namespace TagLib;
using test::TempDir;

// Every frame helper passes its text through here so that non-ASCII bytes are taken as UTF-8
// rather than Latin-1.
String u8(const std::string& s) { return String(s, String::UTF8); }

// Returns a bare new frame; addFrame in mp3_with hands it to the tag, which then owns and deletes
// it.
ID3v2::Frame* text_frame(const char* id, const std::string& text) {
  auto* f = new ID3v2::TextIdentificationFrame(id, String::UTF8);
  f->setText(u8(text));
  return f;
}
ID3v2::Frame* uslt(const std::string& text, const char* lang = "eng") {
  auto* f = new ID3v2::UnsynchronizedLyricsFrame(String::UTF8);
  f->setLanguage(lang);
  f->setText(u8(text));
  return f;
}
// The description decides the case: a short COMM counts as lyrics only when its description says
// so, as in "lyrics" or "My Lyrics" below.
ID3v2::Frame* comm(const std::string& text, const std::string& description = "") {
  auto* f = new ID3v2::CommentsFrame(String::UTF8);
  f->setText(u8(text));
  f->setDescription(u8(description));
  return f;
}
ID3v2::Frame* txxx(const std::string& description, const std::string& text) {
  auto* f = new ID3v2::UserTextIdentificationFrame(String::UTF8);
  f->setDescription(u8(description));
  f->setText(u8(text));
  return f;
}
// BackCover is passed for the first picture in a test, to show that the first picture wins
// whatever its type.
ID3v2::Frame* apic(const std::string& mime, const std::string& bytes,
                   ID3v2::AttachedPictureFrame::Type type = ID3v2::AttachedPictureFrame::FrontCover) {
  auto* f = new ID3v2::AttachedPictureFrame;
  f->setMimeType(mime);
  f->setType(type);
  // The size is given explicitly, so the bytes are copied whole even if they contain NULs.
  f->setPicture(ByteVector(bytes.data(), static_cast<unsigned>(bytes.size())));
  return f;
}

// An mp3 whose ID3v2 tag holds exactly `frames`, in this order.
std::string mp3_with(const TempDir& dir, const std::vector<ID3v2::Frame*>& frames, const char* name = "t.mp3") {
  const std::string path = dir.file(name);
  test::make_audio("mp3", path);
  // ID3v2Tag(true) creates the tag when the file has none.
  MPEG::File file(path.c_str());
  for (auto* frame : frames) file.ID3v2Tag(true)->addFrame(frame);
  // StripNone keeps any other tags, and v4 writes an ID3v2.4 tag; EXPECT rather than ASSERT
  // because the helper must still return the path.
  EXPECT_TRUE(file.save(MPEG::File::ID3v2, File::StripNone, ID3v2::v4));
  return path;
}

TEST(ExtractMetadata, UntaggedFilesKeepTheirDefaults) {
  TempDir dir;
  // The upper-case extension is still recognised, as the 2-second duration shows; with no title
  // the name falls back to the file name, extension kept.
  const std::string song = dir.file("Song.MP3");
  test::make_audio("mp3", song, 2);
  const Track track = extract_metadata(song);
  EXPECT_EQ(track.name, "Song.MP3");
  EXPECT_EQ(track.duration, 2u);
  EXPECT_FALSE(track.artist || track.album || track.cover || track.lyrics || track.start_time || track.end_time);

  const std::string alac = dir.file("x.alac");
  test::make_audio("m4a", alac);
  // The extension picks the reader, so m4a bytes named .alac yield only path and name, and no
  // duration.
  EXPECT_EQ(extract_metadata(alac), (Track{.path = alac, .name = "x.alac"}));  // an unknown type to the tag library

  const std::string text = dir.file("notes.txt");
  test::write_file(text, "hello");
  EXPECT_EQ(extract_metadata(text), (Track{.path = text, .name = "notes.txt"}));
  // The file does not exist, and its name holds the invalid UTF-8 byte 0xFF: the name becomes
  // "Unknown", and the path has that byte replaced by U+FFFD (EF BF BD).
  EXPECT_EQ(extract_metadata(dir.file("\xff.mp3")).name, "Unknown");
  EXPECT_EQ(extract_metadata(dir.file("\xff.mp3")).path, dir.file("\xEF\xBF\xBD.mp3"));
}

TEST(ExtractMetadata, Id3v2FramePrecedenceAndLyricsCandidates) {
  // 2000 untimed bytes against 13 timed ones show that being timed outranks length.
  const std::string long_untimed(2000, 'x');
  const std::string timed_short = "[00:01.00] hi";
  struct Case {
    const char* what;
    std::function<std::vector<ID3v2::Frame*>()> frames;
    std::optional<std::string> lyrics;
  };
  const Case cases[] = {
      {"blank USLT is no candidate",
       [] {
         // A USLT holding only whitespace is skipped, leaving the described COMM "ok" as the only
         // candidate.
         return std::vector<ID3v2::Frame*>{uslt("  \n \n            "), comm("ok", "lyrics")};
       },
       "ok"},
      {"timed COMM beats long untimed USLT",
       [&] {
         return std::vector<ID3v2::Frame*>{uslt(long_untimed), comm(timed_short)};
       },
       timed_short},
      {"equal timed USLT and COMM: collection order",
       [] {
         // Both texts are timed and 9 bytes long; the USLT wins though it was added after the
         // COMM, so USLT frames are collected before COMM frames.
         return std::vector<ID3v2::Frame*>{comm("[00:01] b"), uslt("[00:01] a")};
       },
       "[00:01] a"},
      {"[01: on one short line: text frame no candidate",
       [] { return std::vector<ID3v2::Frame*>{text_frame("TIT3", "[01:00] x")}; }, std::nullopt},
      {"[01: in USLT counts as timed",
       [] {
         // The shorter USLT wins over the longer untimed one because "[01:00]" counts as a
         // timestamp.
         return std::vector<ID3v2::Frame*>{uslt("untimed but rather longer text"), uslt("[01:00] x")};
       },
       "[01:00] x"},
      {"COMM described lyrics", [] { return std::vector<ID3v2::Frame*>{comm("short", "My Lyrics")}; }, "short"},
      {"plain short COMM is no candidate", [] { return std::vector<ID3v2::Frame*>{comm("nice song")}; }, std::nullopt},
      {"multi-line text frame over 30 bytes",
       [] { return std::vector<ID3v2::Frame*>{text_frame("TIT3", "line one is here\nline two is too")}; },
       "line one is here\nline two is too"},
      {"USLT text is kept untrimmed", [] { return std::vector<ID3v2::Frame*>{uslt(" la \n")}; }, " la \n"},
      {"timed TXXX is a text frame candidate", [] { return std::vector<ID3v2::Frame*>{txxx("NOTE", "[00:01] words")}; },
       "[00:01] words"},
      {"equal TXXX candidates keep tag order",
       [] {
         // Both values are the same length and span two lines; the first in the tag wins even
         // though its description sorts after the other.
         return std::vector<ID3v2::Frame*>{txxx("ZZZNOTE", "zzz line one\nzzz line two is here"),
                                           txxx("AAANOTE", "aaa line one\naaa line two is here")};
       },
       "zzz line one\nzzz line two is here"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // c.frames() makes new frame objects for each run, since the saved tag takes ownership of
    // them.
    const Track track = extract_metadata(mp3_with(dir, c.frames()));
    EXPECT_EQ(track.lyrics, c.lyrics) << c.what;
  }
}

TEST(ExtractMetadata, Id3v2FirstFramesAndFirstPicture) {
  TempDir dir;
  // Each frame id appears twice; only the first of each is read.
  const std::string path =
      mp3_with(dir, {text_frame("TPE1", "First"), text_frame("TPE1", "Second"), text_frame("TIT2", "Title"),
                     text_frame("TIT2", "Later"), text_frame("TALB", "Album"),
                     apic("image/jpg", "JJ", ID3v2::AttachedPictureFrame::BackCover), apic("image/png", "PP")});
  const Track track = extract_metadata(path);
  EXPECT_EQ(track.artist, "First");
  EXPECT_EQ(track.name, "Title");
  EXPECT_EQ(track.album, "Album");
  // The first picture is used even though it is a back cover, and its MIME text "image/jpg" is
  // copied unchanged.
  EXPECT_EQ(track.cover, "data:image/jpg;base64," + base64_encode("JJ"));  // MIME text as stored
}

TEST(ExtractMetadata, PrimaryTagsOfOtherFormats) {
  TempDir dir;
  const std::string& png = test::png_bytes();

  const std::string flac_path = dir.file("a.flac");
  test::make_audio("flac", flac_path);
  {
    FLAC::File flac(flac_path.c_str());
    flac.xiphComment(true)->addField("TITLE", "Flac Title");
    // With no other lyrics field, a LYRICIST value is reported as the lyrics.
    flac.xiphComment(true)->addField("LYRICIST", "Some Body");
    auto* picture = new FLAC::Picture;
    picture->setType(FLAC::Picture::BackCover);
    picture->setData(ByteVector(png.data(), static_cast<unsigned>(png.size())));
    flac.addPicture(picture);  // no MIME type declared
    ASSERT_TRUE(flac.save());
  }
  Track flac = extract_metadata(flac_path);
  EXPECT_EQ(flac.name, "Flac Title");
  EXPECT_EQ(flac.lyrics, "Some Body");
  // The picture declares no MIME type, so it is reported as image/jpeg although the data are PNG.
  EXPECT_EQ(flac.cover, "data:image/jpeg;base64," + base64_encode(png));

  const std::string m4a_path = dir.file("b.m4a");
  test::make_audio("m4a", m4a_path);
  {
    MP4::File m4a(m4a_path.c_str());
    m4a.tag()->setArtist(u8("Ärtist"));
    // "\251lyr" is the MP4 lyrics atom (©lyr).
    m4a.tag()->setItem("\251lyr", StringList("[00:01] la"));
    m4a.tag()->setItem("covr", MP4::CoverArtList().append(MP4::CoverArt(
                                   MP4::CoverArt::PNG, ByteVector(png.data(), static_cast<unsigned>(png.size())))));
    ASSERT_TRUE(m4a.save());
  }
  Track m4a = extract_metadata(m4a_path);
  EXPECT_EQ(m4a.artist, "Ärtist");
  EXPECT_EQ(m4a.lyrics, "[00:01] la");
  EXPECT_EQ(m4a.cover, "data:image/png;base64," + base64_encode(png));
  EXPECT_EQ(m4a.duration, 1u);

  const std::string ogg_path = dir.file("c.ogg");
  test::make_audio("ogg", ogg_path);
  {
    Ogg::Vorbis::File ogg(ogg_path.c_str());
    ogg.tag()->addField("ALBUM", "Ogg Album");
    // Both fields are multi-line candidates; the longer DESCRIPTION wins over "short\nnote", and
    // with no TITLE the name stays the file name.
    ogg.tag()->addField("DESCRIPTION", "a long description\nthat runs over two lines");
    ogg.tag()->addField("NOTE", "short\nnote");
    ASSERT_TRUE(ogg.save());
  }
  Track ogg = extract_metadata(ogg_path);
  EXPECT_EQ(ogg.album, "Ogg Album");
  EXPECT_EQ(ogg.lyrics, "a long description\nthat runs over two lines");
  EXPECT_EQ(ogg.name, "c.ogg");
}

// TagLib cuts a Vorbis comment value at its first NUL; the value is the whole text after the "=".
TEST(ExtractMetadata, VorbisCommentTextKeepsItsNulBytes) {
  // The lengths are given explicitly so the strings keep their embedded NULs.
  const std::string title("nul\0inside", 10), lyrics("ly\0rics", 7);
  for (const char* format : {"flac", "ogg", "opus"}) {
    TempDir dir;
    const std::string path = dir.file(std::string("n.") + format);
    test::make_audio(format, path);
    // The tag is written by update_metadata and read back, so this round-trips through both.
    ASSERT_TRUE(
        update_metadata(path, Track{.path = path, .name = title, .artist = std::string("a\0b", 3), .lyrics = lyrics}));
    const Track read = extract_metadata(path);
    EXPECT_EQ(read.name, title) << format;
    EXPECT_EQ(read.artist, std::string("a\0b", 3)) << format;
    EXPECT_EQ(read.lyrics, lyrics) << format;
  }
}

// Lyrics candidates of equal length keep the order of the tag, not the tag library's key order.
// TagLib writes Vorbis and APE fields sorted by key, so there the two keys' bytes are swapped in
// the file after; in MP4 it writes the freeform LYRICIST atom ("----") before "\251cmt" (COMMENT),
// the other way round from their names.
TEST(ExtractMetadata, LyricsCandidatesOfEqualLengthKeepTagOrder) {
  const std::string first = "first line one\nfirst line two ok", second = "other line one\nother line two ok";
  // The values must have equal length, so that only their order in the file can decide.
  ASSERT_EQ(first.size(), second.size());
  const struct {
    const char* format;
    const char* first_key;  // holds `first`, and comes first in the file
    const char* second_key;
    bool swap;
  } cases[] = {
      {"flac", "AAANOTE", "ZZZNOTE", true}, {"ogg", "AAANOTE", "ZZZNOTE", true},   {"opus", "AAANOTE", "ZZZNOTE", true},
      {"wv", "AAANOTE", "ZZZNOTE", true},   {"m4a", "LYRICIST", "COMMENT", false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.file(std::string("o.") + c.format);
    test::make_audio(c.format, path);
    {
      const auto type = file_type_for_ext(c.format);
      // The file type comes from the extension, as extract_metadata's reader would choose it.
      const auto file = open_tag_file(*type, path.c_str(), false);
      TagLib::PropertyMap items;
      items[c.first_key] = TagLib::StringList(from_utf8(first));
      items[c.second_key] = TagLib::StringList(from_utf8(second));
      file->setProperties(items);
      ASSERT_TRUE(file->save()) << c.format;
    }
    std::string bytes = test::read_file(path);
    // at_first needs no npos check of its own: the ASSERT_LT below can pass only if it lies before
    // a found at_second.
    const auto at_first = bytes.find(c.first_key), at_second = bytes.find(c.second_key);
    if (c.swap) {
      // The first key's bytes now name the second key, and come first.
      ASSERT_NE(at_second, std::string::npos) << c.format;
      ASSERT_LT(at_first, at_second) << c.format;
      // 7 is the length of both "AAANOTE" and "ZZZNOTE". After the swap the file reads ZZZNOTE
      // holding `first` and then AAANOTE holding `second`, so sorting by key would wrongly pick
      // `second`.
      bytes.replace(at_first, 7, c.second_key);
      bytes.replace(at_second, 7, c.first_key);
      test::write_file(path, bytes);
    }
    // In every format the value stored first in the file is expected, whatever the key order.
    EXPECT_EQ(extract_metadata(path).lyrics, first) << c.format;
  }
}

TEST(ExtractMetadata, LyricsFileWinsWhenItIsUtf8) {
  struct Case {
    const char* what;
    std::optional<std::string> sidecar;
    std::optional<std::string> lyrics;
  };
  // The sidecar is s.lrc beside s.flac; an empty sidecar still wins over the tag, while invalid
  // UTF-8 such as a lone 0xE9 falls back to the tag.
  const Case cases[] = {
      {"no sidecar: tag lyrics", std::nullopt, "tag words"},
      {"empty sidecar wins", "", ""},
      {"sidecar text wins", "[00:01] side", "[00:01] side"},
      {"Latin-1 sidecar ignored", "caf\xe9", "tag words"},
      {"a NUL is valid UTF-8", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.file("s.flac");
    test::make_audio("flac", path);
    {
      FLAC::File flac(path.c_str());
      flac.xiphComment(true)->addField("LYRICS", "tag words");
      ASSERT_TRUE(flac.save());
    }
    // Without a sidecar no .lrc file is written, so the tag value is used.
    if (c.sidecar) test::write_file(dir.file("s.lrc"), *c.sidecar);
    EXPECT_EQ(extract_metadata(path).lyrics, c.lyrics) << c.what;
  }
}

// A field whose value is empty is stored and read as the empty text; TagLib cannot write one, so
// a one-letter value is written under a shorter key and the bytes are turned into "LYRICS=".
TEST(ExtractMetadata, EmptyLyricsFieldReadsAsEmptyText) {
  for (const char* format : {"flac", "ogg"}) {
    TempDir dir;
    const std::string path = dir.file(std::string("e.") + format);
    test::make_audio(format, path);
    const auto fill = [](Ogg::XiphComment& comment) {
      // "LYRIC=S" and "LYRICS=" are both 7 bytes, so the patch below leaves each field's stored
      // length prefix valid.
      comment.addField("LYRIC", "S");
      // This two-line comment would be chosen if the empty LYRICS field were skipped.
      comment.addField("COMMENT", "a long comment that spans\ntwo lines of text");  // a lyrics candidate
    };
    if (std::string(format) == "flac") {
      FLAC::File file(path.c_str());
      fill(*file.xiphComment(true));
      ASSERT_TRUE(file.save());
    } else {
      Ogg::Vorbis::File file(path.c_str());
      fill(*file.tag());
      ASSERT_TRUE(file.save());
    }
    std::string bytes = test::read_file(path);
    const auto at = bytes.find("LYRIC=S");
    ASSERT_NE(at, std::string::npos);
    // Overwrites the 7 bytes in place, turning the field into LYRICS with an empty value.
    bytes.replace(at, 7, "LYRICS=");
    test::write_file(path, bytes);
    EXPECT_EQ(extract_metadata(path).lyrics, "") << format;
  }
}

// Tags TagLib 1.13 misreads: it takes an ID3v2.3 extended header's size as 2.4 defines it and finds
// no frames, and drops the frames in the last ten bytes of a 2.4 tag with a footer.
TEST(ExtractMetadata, Id3v2TagsTagLibMisreadsAreReadWhole) {
  const std::pair<const char*, test::HandmadeId3v2> forms[] = {
      {"2.3, extended header", {.extended = true}},
      {"2.3, extended header with CRC", {.extended = true, .crc = true}},
      {"2.4 with a footer", {.version = 4, .footer = true}},
  };
  for (const auto& [what, form] : forms) {
    TempDir dir;
    const std::string path = dir.file("a.mp3");
    test::make_audio("mp3", path);
    // The handmade tag goes in front of the audio bytes, as ID3v2 tags sit at the start of a file.
    test::write_file(path, test::handmade_id3v2_tag(form) + test::read_file(path));
    const Track read = extract_metadata(path);
    // Every form carries the title "Old", artist "Artist" and album "Album", and the audio length
    // stays readable behind it.
    EXPECT_EQ(read.name, "Old") << what;
    EXPECT_EQ(read.artist, "Artist") << what;
    EXPECT_EQ(read.album, "Album") << what;
    EXPECT_EQ(read.duration, 1u) << what;
  }
}

// An ID3v2 tag made byte by byte around a one-frame body, so that the text can be what TagLib
// does not decode.
std::string id3v2_tag(int version, const std::string& id, const std::string& body) {
  // Writes v as four bytes, most significant first. A synchsafe value puts 7 bits in each byte:
  // 200 gives 00 00 01 48 (1·128 + 72), while plain gives 00 00 00 C8.
  const auto be32 = [](std::uint32_t v, bool synchsafe) {
    std::string out(4, '\0');
    for (int i = 3; i >= 0; --i, v >>= synchsafe ? 7 : 8)
      out[static_cast<std::size_t>(i)] = static_cast<char>(v & (synchsafe ? 0x7F : 0xFF));
    return out;
  };
  // Frame header: four-byte id, a size that is synchsafe only in ID3v2.4, and two zero flag bytes,
  // then the body.
  const std::string frame =
      id + be32(static_cast<std::uint32_t>(body.size()), version == 4) + std::string(2, '\0') + body;
  // Tag header: "ID3", the major version, revision 0, zero flags, then the synchsafe size of the
  // single frame, with no padding.
  return std::string("ID3") + static_cast<char>(version) + '\0' + '\0' +
         be32(static_cast<std::uint32_t>(frame.size()), true) + frame;
}

TEST(ExtractMetadata, Id3v2TextTagLibRejectsIsDecodedLeniently) {
  // Each body begins with the ID3v2 encoding byte (1 for UTF-16, 3 for UTF-8). Lengths are given
  // explicitly because the bodies hold NULs, invalid bytes are expected to read as U+FFFD, and two
  // NUL-separated values are joined with ", ".
  const struct {
    const char* what;
    int version;
    const char* id;
    std::string body;
    std::string text;
  } cases[] = {
      {"lyrics with one invalid byte", 4, "USLT",
       std::string("\x03"
                   "eng\0"
                   "la\xFF la",
                   11),
       "la\xEF\xBF\xBD la"},
      {"UTF-16 lyrics without a mark", 3, "USLT",
       std::string("\x01"
                   "eng\0\0"
                   "H\0i\0",
                   10),
       "Hi"},
      {"a lyrics comment with one invalid byte", 4, "COMM",
       std::string("\x03"
                   "englyrics\0"
                   "[00:01] \xFF",
                   20),
       "[00:01] \xEF\xBF\xBD"},
      {"a timed TXXX with one invalid byte", 4, "TXXX",
       std::string("\x03"
                   "NOTE\0"
                   "[00:01] a\xFF",
                   16),
       "[00:01] a\xEF\xBF\xBD"},
      {"UTF-8 with one invalid byte", 4, "TIT2",
       std::string("\x03"
                   "Caf\xE9 Song",
                   10),
       "Caf\xEF\xBF\xBD Song"},
      {"UTF-16 without a mark, little-endian", 3, "TIT2", std::string("\x01H\0i\0", 5), "Hi"},
      {"UTF-16 without a mark, big-endian", 4, "TIT2", std::string("\x01\0H\0i", 5), "Hi"},
      {"a lone surrogate", 3, "TIT2",
       std::string("\x01\xFF\xFE"
                   "A\0\x00\xD8"
                   "B\0",
                   9),
       "A\xEF\xBF\xBD"
       "B"},
      {"the artist too", 4, "TPE1",
       std::string("\x03"
                   "\xC3\xA4\xFF",
                   4),
       "\xC3\xA4\xEF\xBF\xBD"},
      {"two values", 4, "TIT2",
       std::string("\x03"
                   "a\xFF\0b",
                   5),
       "a\xEF\xBF\xBD, b"},
      {"well-formed text as TagLib reads it", 3, "TIT2", std::string("\x01\xFF\xFEH\0i\0", 7), "Hi"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.file("t.mp3");
    // The audio is made separately and read back, so the tag can be placed in front of its bytes.
    test::make_audio("mp3", dir.file("plain.mp3"));
    test::write_file(path, id3v2_tag(c.version, c.id, c.body) + test::read_file(dir.file("plain.mp3")));
    const Track track = extract_metadata(path);
    const std::string id = c.id;
    // The frame id chooses which field to compare; "(none)" makes a missing value fail visibly
    // instead of matching an empty text.
    const std::string read = id == "TPE1"   ? track.artist.value_or("(none)")
                             : id == "TIT2" ? track.name
                                            : track.lyrics.value_or("(none)");
    EXPECT_EQ(read, c.text) << c.what;
  }
}

// The output of a shell command; the test fails when it does not succeed.
std::string command_output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  // With no pipe the output is empty, and the caller's own checks fail.
  if (pipe == nullptr) return out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // pclose returns the shell's exit status; nonzero means the command failed.
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return out;
}

// ffprobe's length of the audio: the sum of its packets' durations, which holds where the
// container states no length and ffprobe's own total would be a bit-rate estimate.
double ffprobe_seconds(const std::string& path) {
  std::istringstream lines(
      command_output("ffprobe -v error -select_streams a:0 -show_entries packet=duration_time "
                     "-of csv=p=0 '" +
                     path + "'"));
  double total = 0;
  for (std::string line; std::getline(lines, line);) {
    // "N/A" (also with a trailing comma, before a chained stream's side data) counts nothing.
    if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) total += std::stod(line);
  }
  return total;
}

TEST(ExtractMetadata, DurationsMatchFfprobeWhereTagLibGuesses) {
  // Ten seconds whose first second is loud noise and the rest silence: a variable-rate encoder
  // spends most bits at the start, so one frame's rate says little about the whole.
  const std::string loud_then_quiet = "-f lavfi -i \"aevalsrc='if(lt(t,1),0.8*(random(0)-0.5),0)':d=10:s=44100\" ";
  const auto sine = [](int seconds, const std::string& codec) {
    return "-f lavfi -i sine=frequency=440:duration=" + std::to_string(seconds) + " -c:a " + codec;
  };
  const auto cut_to = [](int percent) {
    return [percent](const std::string& path) {
      // Multiplies before dividing so integer division keeps precision: 60 leaves 60 % of the
      // bytes.
      std::filesystem::resize_file(path, std::filesystem::file_size(path) * static_cast<unsigned>(percent) / 100);
    };
  };
  const auto chained_after = [&](const std::string& link) {
    return [link](const std::string& path) {
      // The second link is encoded to path.link.ogg and its bytes appended to the first file,
      // making one chained stream.
      command_output("ffmpeg -nostdin -v error -y " + link + " -map_metadata -1 '" + path + ".link.ogg'");
      test::write_file(path, test::read_file(path) + test::read_file(path + ".link.ogg"));
    };
  };
  const struct {
    const char* what;
    const char* name;
    std::string encode;
    // Most cases keep the encoded file as it is.
    std::function<void(const std::string& path)> then = [](const std::string&) {};
  } cases[] = {
      {"raw ADTS AAC", "a.aac", sine(7, "aac -f adts")},
      {"VBR MP3 without a Xing header", "v.mp3", loud_then_quiet + "-c:a libmp3lame -q:a 4 -write_xing 0"},
      {"VBR MP3 with its Xing header", "x.mp3", loud_then_quiet + "-c:a libmp3lame -q:a 4"},
      {"CBR MP3 without a Xing header", "c.mp3", sine(6, "libmp3lame -b:a 128k -write_xing 0")},
      {"FLAC", "f.flac", sine(5, "flac")},
      // TagLib finds no audio chunk where it claims more bytes than the file holds.
      {"WAV written to a pipe, its sizes all ones", "p.wav", sine(5, "pcm_s16le"),
       [&](const std::string& path) {
         // Writing to a pipe leaves ffmpeg unable to go back and fill in the WAV sizes; the
         // redirect overwrites the file made by the encode step.
         command_output("ffmpeg -nostdin -v error " + sine(5, "pcm_s16le") + " -map_metadata -1 -f wav pipe:1 > '" +
                        path + "'");
       }},
      {"WAV cut to 60 %", "c.wav", sine(10, "pcm_s16le"), cut_to(60)},
      {"AIFF cut to 60 %", "c.aiff", sine(10, "pcm_s16be"), cut_to(60)},
      // TagLib and FFmpeg's header both tell only the last link's length.
      {"chained Ogg Vorbis, 5 s then 7 s", "c.ogg", sine(5, "libvorbis"), chained_after(sine(7, "libvorbis"))},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.file(c.name);
    // -map_metadata -1 drops the source metadata so the files carry no tags; -y overwrites.
    command_output("ffmpeg -nostdin -v error -y " + c.encode + " -map_metadata -1 '" + path + "'");
    c.then(path);
    const double probed = ffprobe_seconds(path);
    // Guards against a failed probe, whose total would be 0.
    ASSERT_GT(probed, 1) << c.what;
    // Both sides are compared in whole seconds, with the probe truncated: 6.99 s must read as 6.
    EXPECT_EQ(extract_metadata(path).duration, static_cast<std::uint64_t>(probed)) << c.what << ": ffprobe " << probed;
  }
}

// Where neither TagLib nor FFmpeg finds audio in a file, it has no length, rather than 0 s.
TEST(ExtractMetadata, AFileWithNoAudioHasNoDuration) {
  TempDir dir;
  std::string noise;
  // Deterministic non-audio bytes: i·37 mod 251 gives values 0 to 250.
  for (int i = 0; i < 1000; ++i) noise += static_cast<char>(i * 37 % 251);
  for (const char* ext : {"wav", "aiff", "mp3", "aac", "flac"}) {
    for (const std::string& bytes : {std::string("just some text\n"), noise}) {
      const std::string path = dir.file(std::string("a.") + ext);
      // The same path is overwritten for each content, so each read sees only the bytes just
      // written.
      test::write_file(path, bytes);
      EXPECT_EQ(extract_metadata(path).duration, std::nullopt) << ext << ", " << bytes.size() << " bytes";
    }
  }
}

}  // namespace
}  // namespace calyphon::metadata
