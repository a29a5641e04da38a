#include "fixtures.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
  static std::map<std::string, std::string> made;
  const std::string key = format + "-" + std::to_string(seconds);
  if (!made.contains(key)) {
    static const std::map<std::string, std::string> codecs = {
        {"mp3", "-c:a libmp3lame"}, {"flac", "-c:a flac"},     {"m4a", "-c:a aac"},
        {"ogg", "-c:a libvorbis"},  {"wav", "-c:a pcm_s16le"}, {"opus", "-c:a libopus"},
        {"aiff", "-c:a pcm_s16be"}, {"mp2", "-c:a mp2"},       {"wv", "-c:a wavpack"}};
    const std::string out = cache().file(key + "." + format);
    ffmpeg("-f lavfi -i sine=frequency=440:duration=" + std::to_string(seconds) + " -map_metadata -1 " +
           codecs.at(format) + " " + out);
    made[key] = out;
  }
  fs::copy_file(made[key], path, fs::copy_options::overwrite_existing);
}

void write_file(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

bool run_in_child(const std::function<void()>& prepare, const std::function<bool()>& body, long* peak_kib) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    prepare();
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  if (peak_kib != nullptr) *peak_kib = usage.ru_maxrss;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void as_ordinary_user() {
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
