/*
 * Checks how tracks are found and ordered: sorting by lower-cased bytes, one-level folder scans,
 * mixed lists of files and folders, the quick check for playable media, and the library file
 * commands' results and error texts. make_audio files carry no tags, so each track's name is its
 * file name.
 */
#include "metadata/folder_scan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "commands/library/library_commands.h"
#include "fixtures.h"

namespace calyphon::metadata {
namespace {

using test::TempDir;

std::vector<std::string> names(const std::vector<Track>& tracks) {
  std::vector<std::string> out;
  for (const Track& t : tracks) out.push_back(t.name);
  return out;
}

TEST(FolderOrder, LowerCasedBytesStable) {
  std::vector<Track> tracks;
  for (const char* path :
       {"/m/b.mp3", "/m/A.flac", "/m/2.wav", "/m/10.wav", "/m/Ä.mp3", "/m/z.mp3", "/m/ä.mp3", "/m/a"}) {
    tracks.push_back(Track{.path = path, .name = path});
  }
  sort_in_folder_order(tracks);
  // Byte order, not numeric: 10 precedes 2; /m/a precedes /m/A.flac as a shorter prefix once
  // lower-cased; multi-byte letters follow z; Ä and ä lower alike and keep their input order, so
  // the sort is stable.
  EXPECT_EQ(names(tracks), (std::vector<std::string>{"/m/10.wav", "/m/2.wav", "/m/a", "/m/A.flac", "/m/b.mp3",
                                                     "/m/z.mp3", "/m/Ä.mp3", "/m/ä.mp3"}));
}

TEST(FolderScan, ScansOneLevelOfPlayableFiles) {
  TempDir dir;
  for (const auto& [name, format] :
       {std::pair{"b.mp3", "mp3"}, {"A.flac", "flac"}, {"10.wav", "wav"}, {"2.wav", "wav"}}) {
    test::make_audio(format, dir.file(name));
  }
  test::write_file(dir.file("c.txt"), "x");
  std::filesystem::create_directories(dir.file("sub"));
  test::make_audio("mp3", dir.file("sub/deep.mp3"));

  // Only the four audio files directly in the folder come back, in folder order; c.txt and
  // sub/deep.mp3 are left out.
  auto scanned = scan_directory(dir.path());
  ASSERT_TRUE(scanned);
  std::vector<std::string> paths;
  for (const Track& t : scanned.value()) paths.push_back(t.path);
  EXPECT_EQ(paths,
            (std::vector<std::string>{dir.file("10.wav"), dir.file("2.wav"), dir.file("A.flac"), dir.file("b.mp3")}));
  EXPECT_EQ(scan_directory(dir.file("b.mp3")).error(), "Not directory");
  EXPECT_EQ(scan_directory(dir.file("missing")).error(), "Not directory");

  // scan_tracks keeps the given order, expands a folder into its tracks and drops missing paths
  // and non-audio files.
  const auto mixed =
      scan_tracks({dir.file("b.mp3"), dir.file("sub"), dir.file("missing"), dir.file("c.txt"), dir.file("2.wav")});
  EXPECT_EQ(names(mixed), (std::vector<std::string>{"b.mp3", "deep.mp3", "2.wav"}));
}

TEST(FolderScan, PlayableMediaCheck) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("nested/inner"));
  test::write_file(dir.file("nested/inner/a.mp3"), "");
  std::filesystem::create_directories(dir.file("lists"));
  test::write_file(dir.file("lists/list.CUE"), "");
  test::write_file(dir.file("x.txt"), "");
  // A folder whose playable file lies two levels down does not count.
  EXPECT_FALSE(check_playable_media({dir.file("nested"), dir.file("x.txt"), dir.file("missing")}));
  // A folder holding a cue sheet counts, even with an upper-case extension.
  EXPECT_TRUE(check_playable_media({dir.file("lists")}));
  EXPECT_TRUE(check_playable_media({dir.file("missing"), dir.file("nested/inner/a.mp3")}));
  EXPECT_FALSE(check_playable_media({}));
}

TEST(FileCommands, TextImagesAndParents) {
  TempDir dir;
  test::write_file(dir.file("lyrics.lrc"), "\xEF\xBB\xBF[00:01] a\r\n");
  test::write_file(dir.file("latin.lrc"), "caf\xe9");
  test::write_file(dir.file("cover.JPG"), "\x89PNG");
  test::write_file(dir.file("art.WebP"), "ab");
  // Text comes back byte for byte, keeping the byte order mark, CRLF and, below, a NUL; invalid
  // UTF-8, a missing file and a folder fail.
  EXPECT_EQ(commands::read_text_file(dir.file("lyrics.lrc")).value(), "\xEF\xBB\xBF[00:01] a\r\n");
  EXPECT_EQ(commands::read_text_file(dir.file("latin.lrc")).error(), "stream did not contain valid UTF-8");
  test::write_file(dir.file("nul.lrc"), std::string("a\0b", 3));
  EXPECT_EQ(commands::read_text_file(dir.file("nul.lrc")).value(), std::string("a\0b", 3));
  EXPECT_EQ(commands::read_text_file(dir.file("gone.lrc")).error(), "File not found");
  EXPECT_FALSE(commands::read_text_file(dir.path()));
  // The MIME type follows the extension, case-insensitively, not the contents: PNG bytes in
  // cover.JPG are labelled image/jpeg.
  EXPECT_EQ(commands::get_image_base64(dir.file("cover.JPG")).value(), "data:image/jpeg;base64,iVBORw==");
  EXPECT_EQ(commands::get_image_base64(dir.file("art.WebP")).value(), "data:image/webp;base64,YWI=");
  EXPECT_EQ(commands::get_parent_dir("/").error(), "Could not determine parent directory");
  EXPECT_EQ(commands::get_track_metadata(dir.file("gone.mp3")).error(), "File not found");
  // An existing file with an extension that does not play is reported as not found, while a folder
  // yields metadata with a null duration.
  EXPECT_EQ(commands::get_track_metadata(dir.file("x.txt")).error(), "File not found");
  EXPECT_EQ(commands::get_track_metadata(dir.path()).value()["duration"], nullptr);
}

}  // namespace
}  // namespace calyphon::metadata
