#include "metadata/cover_link.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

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
#include "shell/bridge_message.h"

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

// Whether cover_file(url) serves a picture, asked in a child process that is ended if it is still
// reading after `patience`: a reader blocked on a FIFO it opened for writing too never wakes.
std::optional<bool> serves_within(const std::string& url, std::chrono::seconds patience) {
  const pid_t child = fork();
  if (child == 0) _exit(commands::cover_file(url) ? 1 : 0);
  const auto give_up = std::chrono::steady_clock::now() + patience;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > give_up) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// A link the page was handed, or one whose file was swapped since the list was made, may name a
// FIFO, a device or a path no command would take: each is refused at once, never read.
TEST(CoverLinks, ALinkToAnythingButARegularFileIsRefusedWithoutWaiting) {
  CoveredFolder f;
  const std::string fifo = f.dir.file("fifo.mp3"), device = f.dir.file("zero.mp3"), folder = f.dir.file("folder.mp3");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", device.c_str()), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string too_long = "/" + std::string(shell::kMaxPathOrLabelBytes, 'a') + ".mp3";
  for (const std::string& url :
       {cover_link(fifo), cover_link(device), cover_link(folder), "calyphon://app/cover?v=0&path=" + too_long}) {
    EXPECT_EQ(serves_within(url, std::chrono::seconds(30)), false) << url.substr(0, 100);
  }
  // The link of a covered file still serves; the same path swapped for a FIFO serves nothing.
  const std::string link = cover_link(f.mp3);
  EXPECT_EQ(serves_within(link, std::chrono::seconds(30)), true);
  ASSERT_EQ(unlink(f.mp3.c_str()), 0);
  ASSERT_EQ(mkfifo(f.mp3.c_str(), 0600), 0);
  EXPECT_EQ(serves_within(link, std::chrono::seconds(30)), false);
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
