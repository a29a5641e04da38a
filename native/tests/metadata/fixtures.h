#pragma once
// Scratch folders and generated audio for the media library's tests.

#include <string>

namespace calyphon::test {

// A fresh folder removed with everything in it when the fixture ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Copies a one-second untagged tone of the format ("mp3", "flac", "m4a", "ogg", "wav") to `path`.
// Each format is encoded once per test run.
void make_audio(const std::string& format, const std::string& path, int seconds = 1);
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);

// A tiny PNG's bytes, made once with ffmpeg.
const std::string& png_bytes();

}  // namespace calyphon::test
