#include "metadata/cover_link.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include "commands/library/cover_file.h"
#include "commands/library/library_commands.h"
#include "fixtures.h"
#include "metadata/cover.h"
#include "metadata/extract.h"
#include "metadata/folder_scan.h"
#include "metadata/playlist/playlist_load.h"
#include "metadata/text.h"

namespace calyphon::metadata {
namespace {

using namespace TagLib;
using test::TempDir;

ByteVector bytes(const std::string& s) { return ByteVector(s.data(), static_cast<unsigned>(s.size())); }

void add_apic(const std::string& path, const std::string& mime, const std::string& picture) {
  MPEG::File file(path.c_str());
  auto* frame = new ID3v2::AttachedPictureFrame;
  frame->setMimeType(mime);
  frame->setPicture(bytes(picture));
  file.ID3v2Tag(true)->addFrame(frame);
  ASSERT_TRUE(file.save(MPEG::File::ID3v2, File::StripOthers, ID3v2::v4));
}

void add_flac_picture(const std::string& path, const std::string& picture) {
  FLAC::File file(path.c_str());
  auto* block = new FLAC::Picture;
  block->setType(FLAC::Picture::FrontCover);
  block->setData(bytes(picture));  // no MIME type declared
  file.addPicture(block);
  ASSERT_TRUE(file.save());
}

// A folder whose files name covers in every way a list meets them: MP3 and FLAC pictures, no
// picture, and file names that need escaping in a URL.
struct CoveredFolder {
  TempDir dir;
  std::string mp3 = dir.file("a song & 100% #1?.mp3"), flac = dir.file("b \xff\xfe.flac"), bare = dir.file("c.mp3");
  CoveredFolder() {
    test::make_audio("mp3", mp3);
    test::make_audio("flac", flac);
    test::make_audio("mp3", bare);
    add_apic(mp3, "image/png", test::png_bytes());
    add_flac_picture(flac, "JPEG bytes stand-in");
  }
};

TEST(CoverLinks, ListsNameCoversByLinksThatServeWhatTheTagEditorReads) {
  CoveredFolder f;
  const auto tracks = scan_directory(f.dir.path()).value();
  ASSERT_EQ(tracks.size(), 3u);
  for (const std::string& path : {f.mp3, f.flac}) {
    const auto listed =
        std::find_if(tracks.begin(), tracks.end(), [&](const Track& t) { return t.path == utf8_lossy(path); });
    ASSERT_NE(listed, tracks.end()) << path;
    ASSERT_TRUE(listed->cover) << path;
    EXPECT_TRUE(listed->cover->starts_with("calyphon://app/cover?")) << *listed->cover;
    EXPECT_EQ(cover_link_file(*listed->cover), path);
    // The picture served for the link is the one the tag editor's read carries as a data URL.
    const auto served = commands::cover_file(*listed->cover);
    ASSERT_TRUE(served) << path;
    EXPECT_EQ(data_url(served->content_type, served->bytes), extract_metadata(path).cover) << path;
  }
  const auto bare = std::find_if(tracks.begin(), tracks.end(), [&](const Track& t) { return t.path == f.bare; });
  EXPECT_EQ(bare->cover, std::nullopt);
  EXPECT_FALSE(commands::cover_file(cover_link(f.bare)));

  // Neither list answer carries a picture's bytes.
  const std::string answer =
      commands::scan_directory(f.dir.path()).value().dump(-1, ' ', false, Json::error_handler_t::replace) +
      commands::scan_tracks({f.mp3, f.flac}).dump(-1, ' ', false, Json::error_handler_t::replace);
  EXPECT_EQ(answer.find("base64"), std::string::npos) << answer;
}

TEST(CoverLinks, PlaylistFilesListLinksAndAChangedFileGetsANewLink) {
  CoveredFolder f;
  test::write_file(f.dir.file("list.m3u"), "a song & 100% #1?.mp3\n");
  const auto listed = load_playlist(f.dir.file("list.m3u")).value();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].cover, cover_link(f.mp3));

  const std::string before = cover_link(f.mp3);
  add_apic(f.mp3, "image/jpeg", "another picture");
  EXPECT_NE(cover_link(f.mp3), before) << "a cached picture would hide the new cover";
}

TEST(CoverLinks, OnlyTheProgramsOwnCoverLinksNameAFile) {
  EXPECT_EQ(cover_link_file("calyphon://app/cover?v=1&path=%2Fmusic%2Fa%20b.mp3"), "/music/a b.mp3");
  EXPECT_EQ(cover_link_file("calyphon://app/cover?path=/music/a.mp3&v=2#x"), "/music/a.mp3");
  for (const char* other :
       {"calyphon://app.evil/cover?path=/a.mp3", "https://app/cover?path=/a.mp3", "calyphon://app/covers?path=/a.mp3",
        "calyphon://app/cover?v=1", "calyphon://app/cover?path=", "data:image/png;base64,AAAA"}) {
    EXPECT_EQ(cover_link_file(other), std::nullopt) << other;
  }
}

}  // namespace
}  // namespace calyphon::metadata
