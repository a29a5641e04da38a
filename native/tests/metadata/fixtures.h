#pragma once
// Scratch folders and generated audio for the media library's tests.

#include <functional>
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

// Copies a one-second untagged tone of the format ("mp3", "flac", "m4a", "ogg", "wav", "opus",
// "aiff", "mp2", "wv", "spx", "aac" for ADTS, "alac" for ALAC in an M4A file) to `path`.
// Each format is encoded once per test run.
void make_audio(const std::string& format, const std::string& path, int seconds = 1);
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);
// The file's audio decoded by FFmpeg as 16-bit samples; empty where FFmpeg decodes none.
std::string decoded_samples(const std::string& path);

// Runs `body` in a child process set up by `prepare` (limits, another user) and answers whether it
// succeeded; `peak_kib`, when given, receives the child's peak resident memory.
bool run_in_child(const std::function<void()>& prepare, const std::function<bool()>& body, long* peak_kib = nullptr);
// For `prepare`: drops root to an ordinary user, so that permissions apply.
void as_ordinary_user();

// An ID3v2 tag in a form TagLib does not write, made byte by byte: TIT2 "Old", TPE1 "Artist" and
// TALB "Album" (TT2, TP1 and TAL in 2.2), then padding unless it ends in a footer. An ID3v2.3
// extended header takes 10 bytes, 14 with a CRC, as taggers that keep a CRC write it.
struct HandmadeId3v2 {
  int version = 3;
  bool extended = false, crc = false, unsynchronised = false, footer = false;
};
std::string handmade_id3v2_tag(const HandmadeId3v2& form);

// A tiny PNG's bytes, made once with ffmpeg.
const std::string& png_bytes();

}  // namespace calyphon::test
