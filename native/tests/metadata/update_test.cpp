#include "metadata/update.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/unsynchronizedlyricsframe.h>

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

std::string png_url() { return "data:image/png;base64," + base64_encode(test::png_bytes()); }

TEST(UpdateMetadata, RoundTripsEveryWritableFormat) {
  for (const char* format : {"mp3", "flac", "m4a", "ogg", "wav"}) {
    TempDir dir;
    const std::string path = dir.file(std::string("song.") + format);
    test::make_audio(format, path);
    const Track update{.path = "/elsewhere.mp3", .name = "Tïtle", .artist = "Artist", .album = "Album",
                       .cover = png_url(), .lyrics = "[00:01.00] one\n[00:02.00] two"};
    ASSERT_TRUE(update_metadata(path, update)) << format;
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
    ASSERT_TRUE(file.save(MPEG::File::ID3v2, File::StripNone, ID3v2::v3));
  }
  ASSERT_TRUE(update_metadata(path, Track{.path = path, .name = "n", .cover = "data:image/webp;base64,YWI=", .lyrics = "new"}));

  MPEG::File file(path.c_str());
  ASSERT_TRUE(file.hasID3v2Tag());
  auto* tag = file.ID3v2Tag();
  EXPECT_EQ(tag->header()->majorVersion(), 4u);
  const auto lyrics = tag->frameList("USLT");
  ASSERT_EQ(lyrics.size(), 1u);
  auto* uslt = dynamic_cast<ID3v2::UnsynchronizedLyricsFrame*>(lyrics.front());
  EXPECT_EQ(uslt->language(), ByteVector("eng"));
  EXPECT_EQ(uslt->text(), "new");
  const auto comments = tag->frameList("COMM");
  ASSERT_EQ(comments.size(), 1u);
  EXPECT_EQ(comments.front()->toString(), "keep me");
  const auto pictures = tag->frameList("APIC");
  ASSERT_EQ(pictures.size(), 1u);
  auto* apic = dynamic_cast<ID3v2::AttachedPictureFrame*>(pictures.front());
  EXPECT_EQ(apic->type(), ID3v2::AttachedPictureFrame::FrontCover);
  EXPECT_EQ(apic->description(), "Cover");
  EXPECT_EQ(apic->mimeType(), "image/jpeg");  // only PNG is ever labelled other than JPEG
  EXPECT_EQ(apic->picture(), ByteVector("ab"));
}

TEST(UpdateMetadata, FlacFrontCoverReplacedBackCoverKept) {
  TempDir dir;
  const std::string path = dir.file("a.flac");
  test::make_audio("flac", path);
  {
    FLAC::File flac(path.c_str());
    for (auto type : {FLAC::Picture::FrontCover, FLAC::Picture::BackCover}) {
      auto* pic = new FLAC::Picture;
      pic->setType(type);
      pic->setMimeType("image/jpeg");
      pic->setData("old");
      flac.addPicture(pic);
    }
    ASSERT_TRUE(flac.save());
  }
  ASSERT_TRUE(update_metadata(path, Track{.path = path, .name = "n", .cover = png_url()}));
  FLAC::File flac(path.c_str());
  std::vector<std::pair<int, std::string>> pictures;
  for (auto* pic : flac.pictureList()) pictures.emplace_back(pic->type(), pic->mimeType().to8Bit());
  EXPECT_EQ(pictures, (std::vector<std::pair<int, std::string>>{{FLAC::Picture::BackCover, "image/jpeg"},
                                                                 {FLAC::Picture::FrontCover, "image/png"}}));
}

TEST(UpdateMetadata, LyricsFileIsRewrittenOnlyWhenItExists) {
  TempDir dir;
  const std::string path = dir.file("a.ogg");
  test::make_audio("ogg", path);
  ASSERT_TRUE(update_metadata(path, Track{.path = path, .name = "n", .lyrics = "tag words"}));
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
  const std::string alac = dir.file("a.alac");
  test::write_file(alac, "data");
  EXPECT_EQ(update_metadata(alac, Track{.path = alac, .name = "n"}).error(),
            "No format could be determined from the provided file");
  const std::string fake = dir.file("fake.flac");
  test::write_file(fake, "not audio at all");
  EXPECT_FALSE(update_metadata(fake, Track{.path = fake, .name = "n"}));
  EXPECT_EQ(test::read_file(fake), "not audio at all");
}

// Runs `save` in a child process whose limits `prepare` sets, and answers whether it succeeded.
bool save_in_child(const std::function<void()>& prepare, const std::function<bool()>& save) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    prepare();
    ::_exit(save() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(UpdateMetadata, AFailedWriteLeavesTheFileByteIdentical) {
  TempDir dir;
  const std::string path = dir.file("keep.flac");
  test::make_audio("flac", path, 3);
  ASSERT_TRUE(update_metadata(path, Track{.path = path, .name = "Original", .artist = "A"}));
  const std::string before = test::read_file(path);

  // The disk fills up half way through the new copy.
  const auto small_disk = [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{before.size() / 2, before.size() / 2};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
  EXPECT_FALSE(save_in_child(small_disk, [&] {
    return update_metadata(path, Track{.path = path, .name = "Changed", .lyrics = std::string(5000, 'l')}).ok();
  }));
  EXPECT_EQ(test::read_file(path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no scratch file left

  // A read-only file in a read-only folder, saved by an ordinary user.
  ::chmod(path.c_str(), 0444);
  ::chmod(dir.path().c_str(), 0555);
  const auto ordinary_user = [] {
    if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(2);
  };
  EXPECT_FALSE(save_in_child(ordinary_user, [&] { return update_metadata(path, Track{.path = path, .name = "X"}).ok(); }));
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(test::read_file(path), before);
}

TEST(SaveTrackMetadata, SendsTheUpdateOnceOnSuccessOnly) {
  TempDir dir;
  const std::string path = dir.file("a.mp3");
  test::make_audio("mp3", path);
  calyphon::testing::FakeApp app;
  const Track update = track_from_json(Json::parse(R"({"path":"p","name":"N","artist":"A","id":"x"})")).value();
  ASSERT_TRUE(commands::save_track_metadata(app, path, update));
  ASSERT_EQ(app.emitted().size(), 1u);
  EXPECT_EQ(app.emitted()[0].first, "metadata-updated");
  EXPECT_EQ(app.emitted()[0].second.dump(), track_to_json(update).dump());

  EXPECT_EQ(commands::save_track_metadata(app, dir.file("gone.mp3"), update).error(), "File not found");
  test::write_file(dir.file("a.alac"), "x");
  EXPECT_FALSE(commands::save_track_metadata(app, dir.file("a.alac"), update));
  EXPECT_EQ(app.emitted().size(), 1u);
}

}  // namespace
}  // namespace calyphon::metadata
