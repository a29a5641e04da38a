// Fills a folder with tagged audio files that each carry a cover, for the large-folder benchmarks
// and end-to-end tests: half MP3 (ID3v2 with a front cover and timed lyrics), half FLAC (Vorbis
// comments with a front-cover picture block). One short tone of each format is encoded and tagged
// once; every file is a copy of it whose title, artist and album TagLib then rewrites in place.
//
//   make_covered_folder FOLDER COUNT COVER_BYTES
//
// COVER_BYTES is the size of each cover picture (a JPEG made by ffmpeg, padded to that size).

#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/unsynchronizedlyricsframe.h>
#include <taglib/xiphcomment.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace TagLib;

void ffmpeg(const std::string& args) {
  const std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y " + args;
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg failed: " + command);
}

ByteVector cover_of_size(const fs::path& work, std::size_t size) {
  const fs::path jpeg = work / "cover.jpg";
  ffmpeg("-f lavfi -i testsrc=size=320x320 -frames:v 1 -q:v 4 '" + jpeg.string() + "'");
  std::ifstream in(jpeg, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Bytes after the end-of-image marker are ignored by decoders: a picture of any size still shows.
  if (bytes.size() < size) bytes.resize(size, '\0');
  return ByteVector(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

String timed_lyrics() {
  std::string text;
  for (int second = 0; second < 180; second += 4) {
    text += "[0" + std::to_string(second / 60) + ":" + (second % 60 < 10 ? "0" : "") + std::to_string(second % 60) +
            ".00]A line of the song that is sung here\n";
  }
  return String(text, String::UTF8);
}

void set_names(Tag& tag, int n) {
  tag.setTitle("Song " + String::number(n));
  tag.setArtist("Artist " + String::number(n % 37));
  tag.setAlbum("Album " + String::number(n % 50));
}

void tag_mp3_template(const fs::path& path, const ByteVector& cover) {
  MPEG::File file(path.c_str());
  ID3v2::Tag* tag = file.ID3v2Tag(true);
  set_names(*tag, 0);
  auto* words = new ID3v2::UnsynchronizedLyricsFrame(String::UTF8);
  words->setLanguage("eng");
  words->setText(timed_lyrics());
  tag->addFrame(words);
  auto* picture = new ID3v2::AttachedPictureFrame;
  picture->setType(ID3v2::AttachedPictureFrame::FrontCover);
  picture->setMimeType("image/jpeg");
  picture->setPicture(cover);
  tag->addFrame(picture);
  if (!file.save(MPEG::File::ID3v2, File::StripOthers, ID3v2::v4)) throw std::runtime_error("tagging failed");
}

void tag_flac_template(const fs::path& path, const ByteVector& cover) {
  FLAC::File file(path.c_str());
  set_names(*file.xiphComment(true), 0);
  auto* picture = new FLAC::Picture;
  picture->setType(FLAC::Picture::FrontCover);
  picture->setMimeType("image/jpeg");
  picture->setData(cover);
  file.addPicture(picture);
  if (!file.save()) throw std::runtime_error("tagging failed");
}

void rename_mp3(const fs::path& path, int n) {
  MPEG::File file(path.c_str());
  set_names(*file.ID3v2Tag(true), n);
  if (!file.save(MPEG::File::ID3v2, File::StripOthers, ID3v2::v4)) throw std::runtime_error("tagging failed");
}

void rename_flac(const fs::path& path, int n) {
  FLAC::File file(path.c_str());
  set_names(*file.xiphComment(true), n);
  if (!file.save()) throw std::runtime_error("tagging failed");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_covered_folder FOLDER COUNT COVER_BYTES\n";
    return 2;
  }
  try {
    const fs::path folder = argv[1];
    const int count = std::stoi(argv[2]);
    const std::size_t cover_bytes = std::stoul(argv[3]);
    const fs::path work = folder / ".make-covered-folder";
    fs::create_directories(work);
    const std::string tone = "-f lavfi -i sine=frequency=440:duration=2 -map_metadata -1 ";
    ffmpeg(tone + "-c:a libmp3lame -b:a 64k '" + (work / "tone.mp3").string() + "'");
    ffmpeg(tone + "-c:a flac '" + (work / "tone.flac").string() + "'");
    const ByteVector cover = cover_of_size(work, cover_bytes);
    tag_mp3_template(work / "tone.mp3", cover);
    tag_flac_template(work / "tone.flac", cover);
    for (int n = 0; n < count; ++n) {
      const bool mp3 = n % 2 == 0;
      const fs::path path = folder / ((mp3 ? "song " : "piece ") + std::to_string(n) + (mp3 ? ".mp3" : ".flac"));
      fs::copy_file(work / (mp3 ? "tone.mp3" : "tone.flac"), path, fs::copy_options::overwrite_existing);
      if (mp3)
        rename_mp3(path, n);
      else
        rename_flac(path, n);
    }
    fs::remove_all(work);
  } catch (const std::exception& error) {
    std::cerr << "make_covered_folder: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
