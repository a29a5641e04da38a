/*
 * Generates test inputs with the ffmpeg command-line tool and keeps each encoded tone and the
 * cover PNG in one process-wide scratch folder from cache(), so repeat calls only copy or return
 * them. The ID3v2 helpers assemble tags byte by byte. run_in_child forks, lets a prepare step
 * change the child, runs the check there, and reports its exit status and peak memory.
 */
#include "fixtures.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/temp_folder.h"

namespace calyphon::test {
namespace fs = std::filesystem;

namespace {

void ffmpeg(const std::string& args) {
  const std::string command = "ffmpeg -nostdin -hide_banner -v error -y " + args;
  // ASSERT_EQ in a void helper returns only from the helper: the test is marked failed and the
  // caller carries on.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

const TempDir& cache() {
  static TempDir dir;
  return dir;
}

}  // namespace

TempDir::TempDir() : path_(testing::make_temp_folder("calyphon-metadata-")) {}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void make_audio(const std::string& format, const std::string& path, int seconds) {
  // Keyed by format and length, so a second 1-second "mp3" call copies the earlier encoding
  // instead of running ffmpeg again.
  static std::map<std::string, std::string> made;
  const std::string key = format + "-" + std::to_string(seconds);
  if (!made.contains(key)) {
    static const std::map<std::string, std::string> codecs = {
        {"mp3", "-c:a libmp3lame"},         {"flac", "-c:a flac"},       {"m4a", "-c:a aac"},
        {"ogg", "-c:a libvorbis"},          {"wav", "-c:a pcm_s16le"},   {"opus", "-c:a libopus"},
        {"aiff", "-c:a pcm_s16be"},         {"mp2", "-c:a mp2"},         {"wv", "-c:a wavpack"},
        {"spx", "-ar 16000 -c:a libspeex"}, {"aac", "-c:a aac -f adts"}, {"alac", "-c:a alac -f ipod"}};
    const std::string out = cache().file(key + "." + format);
    ffmpeg("-f lavfi -i sine=frequency=440:duration=" + std::to_string(seconds) + " -map_metadata -1 " +
           codecs.at(format) + " " + out);
    made[key] = out;
  }
  // Each caller gets its own copy, so tagging it leaves the cached file unchanged.
  fs::copy_file(made[key], path, fs::copy_options::overwrite_existing);
}

void write_file(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string decoded_samples(const std::string& path) {
  // A damaged file may decode in part or not at all; what came out is what is compared.
  const std::string command =
      "ffmpeg -nostdin -hide_banner -v quiet -i '" + path + "' -map 0:a:0 -f s16le - 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string samples;
  char buffer[1 << 16];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) samples.append(buffer, n);
  ::pclose(pipe);
  return samples;
}

namespace {

std::string be32(std::uint32_t n) { return {char(n >> 24), char(n >> 16), char(n >> 8), char(n)}; }
// Seven bits per byte with the top bit clear, so n must stay below 2^28; 200 = 1*128 + 72 gives 00
// 00 01 48 in hex.
std::string synchsafe(std::uint32_t n) {
  return {char((n >> 21) & 0x7F), char((n >> 14) & 0x7F), char((n >> 7) & 0x7F), char(n & 0x7F)};
}

// A frame holding Latin-1 text: 2.2 has three-letter ids and three-byte sizes, 2.4 synch-safe ones.
std::string text_frame(int version, const std::string& id, const std::string& text) {
  // One byte more for the zero encoding byte before the text: "Old" makes a 14-byte frame in 2.3
  // and a 10-byte one in 2.2.
  const auto size = static_cast<std::uint32_t>(text.size() + 1);
  if (version == 2) return id + be32(size).substr(1) + '\0' + text;
  return id + (version == 4 ? synchsafe(size) : be32(size)) + std::string(2, '\0') + '\0' + text;
}

}  // namespace

std::string handmade_id3v2_tag(const HandmadeId3v2& form) {
  const int v = form.version;
  std::string body;
  if (form.extended) {
    body = form.crc ? be32(10) + std::string("\x80\0", 2) + be32(0) + be32(0x12345678)
                    : be32(6) + std::string(2, '\0') + be32(0);
  }
  body += text_frame(v, v == 2 ? "TT2" : "TIT2", "Old") + text_frame(v, v == 2 ? "TP1" : "TPE1", "Artist") +
          text_frame(v, v == 2 ? "TAL" : "TALB", "Album");
  if (!form.footer) body += std::string(64, '\0');  // a tag with a footer has no padding
  const auto flags =
      static_cast<char>((form.unsynchronised ? 0x80 : 0) | (form.extended ? 0x40 : 0) | (form.footer ? 0x10 : 0));
  // The size leaves out the header and footer: a plain 2.3 tag counts 14 + 17 + 16 frame bytes and
  // 64 of padding, 111, then 121 bytes in all.
  const std::string size = synchsafe(static_cast<std::uint32_t>(body.size()));
  std::string tag = std::string("ID3") + static_cast<char>(v) + '\0' + flags + size + body;
  if (form.footer) tag += std::string("3DI") + static_cast<char>(v) + '\0' + flags + size;
  return tag;
}

bool run_in_child(const std::function<void()>& prepare, const std::function<bool()>& body, long* peak_kib) {
  // The child leaves through _exit, which skips static destructors, so cache()'s TempDir is not
  // removed under the parent.
  const pid_t pid = ::fork();
  if (pid == 0) {
    prepare();
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  if (peak_kib != nullptr) *peak_kib = usage.ru_maxrss;
  // A child killed by a signal, such as one passing a limit set in prepare, counts as failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void as_ordinary_user() {
  // A failed setuid ends the child with status 2, which run_in_child reports as false.
  if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(2);
}

const std::string& png_bytes() {
  static const std::string bytes = [] {
    const std::string out = cache().file("cover.png");
    ffmpeg("-f lavfi -i color=red:s=4x4 -frames:v 1 " + out);
    return read_file(out);
  }();
  return bytes;
}

}  // namespace calyphon::test
