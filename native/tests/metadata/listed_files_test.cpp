/*
 * Checks that extract_listed_files, with one thread or four, returns for each listed file what
 * extract_metadata gives reading them one by one, in the list's order, and that scan_directory
 * gives those same tracks in folder order. The folder mixes tagged, bare, sidecar-lyric, broken
 * and empty files.
 */
#include "metadata/listed_files.h"

#include <gtest/gtest.h>

#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/xiphcomment.h>

#include <filesystem>
#include <functional>

#include "fixtures.h"
#include "metadata/extract.h"
#include "metadata/folder_scan.h"

namespace calyphon::metadata {
namespace {

using namespace TagLib;
using test::TempDir;

void tag_mp3(const std::string& path, int n) {
  MPEG::File file(path.c_str());
  // Once added, frames are owned by the TagLib tag, so the raw new calls are not freed here;
  // StripOthers leaves only this v2.4 tag.
  auto* tag = file.ID3v2Tag(true);
  tag->setTitle("Song " + String::number(n));
  auto* words = new ID3v2::UnsynchronizedLyricsFrame(String::UTF8);
  words->setText("[00:01.00]line " + String::number(n));
  tag->addFrame(words);
  auto* picture = new ID3v2::AttachedPictureFrame;
  picture->setMimeType("image/png");
  picture->setPicture(ByteVector(test::png_bytes().data(), static_cast<unsigned>(test::png_bytes().size())));
  tag->addFrame(picture);
  ASSERT_TRUE(file.save(MPEG::File::ID3v2, File::StripOthers, ID3v2::v4));
}

void tag_flac(const std::string& path, int n) {
  FLAC::File file(path.c_str());
  file.xiphComment(true)->setArtist("Artist " + String::number(n));
  auto* picture = new FLAC::Picture;
  picture->setData(ByteVector("picture", 7));
  file.addPicture(picture);
  ASSERT_TRUE(file.save());
}

// Files of every kind a folder holds: covered and lyrical, bare, with a lyrics file beside them
// (or a folder, or a text that is not UTF-8, where one would be), broken, empty, and one whose
// extension TagLib does not read.
const std::vector<std::pair<const char*, std::function<void(const std::string&, int)>>> kKinds = {
    {"mp3",
     [](const std::string& p, int n) {
       test::make_audio("mp3", p);
       tag_mp3(p, n);
     }},
    {"flac",
     [](const std::string& p, int n) {
       test::make_audio("flac", p);
       tag_flac(p, n);
     }},
    {"wav", [](const std::string& p, int) { test::make_audio("wav", p); }},
    {"ogg",
     [](const std::string& p, int n) {
       test::make_audio("ogg", p);
       // Cutting the three-letter extension names the sidecar: file 3.ogg gets file 3.lrc.
       test::write_file(p.substr(0, p.size() - 3) + "lrc", "[00:02.00]beside " + std::to_string(n));
     }},
    {"mp3",
     [](const std::string& p, int n) {
       test::make_audio("mp3", p);
       tag_mp3(p, n);
       // A folder where the sidecar would be; lyrics are still expected, from the tag tag_mp3
       // writes.
       std::filesystem::create_directories(p.substr(0, p.size() - 3) + "lrc");
     }},
    {"flac",
     [](const std::string& p, int n) {
       test::make_audio("flac", p);
       test::write_file(p.substr(0, p.size() - 4) + "lrc", "caf\xe9 " + std::to_string(n));
     }},
    {"mp3", [](const std::string& p, int n) { test::write_file(p, "not audio at all " + std::to_string(n)); }},
    {"flac", [](const std::string& p, int) { test::write_file(p, ""); }},
    {"alac", [](const std::string& p, int) { test::write_file(p, "x"); }},
};

TEST(ListedFiles, ThreadsAnswerWhatOneReaderAnswersInTheGivenOrder) {
  TempDir dir;
  std::vector<ListedFile> files;
  for (int n = 0; n < 72; ++n) {
    // Nine kinds repeat eight times over 72 files; file n takes kind n % 9, so file 4 is the
    // tagged mp3 beside an lrc folder.
    const auto& [ext, make] = kKinds[static_cast<std::size_t>(n) % kKinds.size()];
    ListedFile file{dir.file("file " + std::to_string(n) + "." + ext), {}};
    make(file.path, n);
    ASSERT_EQ(::stat(file.path.c_str(), &file.status), 0);
    files.push_back(std::move(file));
  }
  std::vector<Track> one_reader;
  for (const ListedFile& file : files) one_reader.push_back(extract_metadata(file.path, CoverForm::Link));
  // Guards the fixtures: without a cover or lyrics in files 0, 1, 3 and 4, equal results would
  // prove little.
  ASSERT_TRUE(one_reader[0].cover && one_reader[0].lyrics && one_reader[1].cover && one_reader[3].lyrics &&
              one_reader[4].lyrics);

  for (unsigned threads : {1u, 4u}) {
    const auto tracks = extract_listed_files(files, threads);
    ASSERT_EQ(tracks.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
      EXPECT_EQ(tracks[i], one_reader[i]) << threads << " " << files[i].path;
  }

  // The scan of the folder answers the same tracks in folder order.
  sort_in_folder_order(one_reader);
  // The scan must return all 72 files, broken and empty ones included, since every kind carries an
  // extension it accepts.
  EXPECT_EQ(scan_directory(dir.path()).value(), one_reader);
}

}  // namespace
}  // namespace calyphon::metadata
