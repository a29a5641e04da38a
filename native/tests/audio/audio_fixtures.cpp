/*
 * Makes audio files for the tests in one temporary folder per test process: float WAV files
 * written here byte by byte, or files made by the ffmpeg program. A reader decodes any file
 * through ffmpeg into raw floats for comparison. The folder is created on first use through a
 * function-local static and removed with its contents when statics are destroyed at exit.
 */
#include "audio_fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/temp_folder.h"

namespace calyphon::test {

namespace {

struct FixtureDir {
  std::filesystem::path path;
  FixtureDir() : path(testing::make_temp_folder("calyphon-dsp-")) {}
  ~FixtureDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// A function-local static, so the folder is made only when a fixture is first needed and removed
// once at exit.
FixtureDir& dir() {
  static FixtureDir d;
  return d;
}

template <class T>
void put(std::ofstream& out, T value) {
  out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

const std::string& fixture_dir() {
  static const std::string path = dir().path.string();
  return path;
}

std::string ffmpeg_fixture(const std::string& name, const std::string& args) {
  const std::string path = fixture_dir() + "/" + name;
  // An existing file is reused, so within a run one name must always be made with the same args;
  // only the path is quoted for the shell.
  if (!std::filesystem::exists(path)) {
    const std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y " + args + " '" + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }
  return path;
}

std::vector<float> what_ffmpeg_makes_of(const std::string& path, const std::string& output_args) {
  // "-f f32le -" sends raw float samples to stdout, which the loop reads through the pipe in
  // blocks of 4096.
  const std::string command = "ffmpeg -nostdin -v error -i '" + path + "' " + output_args + " -f f32le -";
  FILE* pipe = popen(command.c_str(), "r");
  std::vector<float> samples;
  float block[4096];
  for (std::size_t n; (n = std::fread(block, sizeof(float), 4096, pipe)) > 0;)
    samples.insert(samples.end(), block, block + n);
  pclose(pipe);
  return samples;
}

std::string float_wav(const std::string& name, std::uint32_t rate, std::uint16_t channels, std::uint64_t frames,
                      const std::function<float(std::uint64_t, std::uint16_t)>& value) {
  const std::string path = fixture_dir() + "/" + name;
  // Frames times channels times 4 bytes; e.g. one second of stereo at 48000 Hz gives 384000. The
  // header keeps it in 32 bits.
  const auto data_bytes = static_cast<std::uint32_t>(frames * channels * 4);
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size counts everything after this field: 36 header bytes plus the data.
  put<std::uint32_t>(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  put<std::uint32_t>(out, 16);
  put<std::uint16_t>(out, 3);  // IEEE float
  put<std::uint16_t>(out, channels);
  put<std::uint32_t>(out, rate);
  // Byte rate, then block align (bytes per frame) and 32 bits per sample.
  put<std::uint32_t>(out, rate * channels * 4);
  put<std::uint16_t>(out, static_cast<std::uint16_t>(channels * 4));
  put<std::uint16_t>(out, 32);
  out.write("data", 4);
  put<std::uint32_t>(out, data_bytes);
  for (std::uint64_t f = 0; f < frames; ++f)
    for (std::uint16_t c = 0; c < channels; ++c) put<float>(out, value(f, c));
  return path;
}

std::string ramp_wav(const std::string& name, std::uint32_t rate, std::uint16_t channels, double seconds) {
  // seconds times rate is cut to whole frames; e.g. 0.5 s at 44100 Hz gives 22050 frames, and
  // every channel of frame f holds f / kRampScale.
  return float_wav(
      name, rate, channels, static_cast<std::uint64_t>(seconds * rate),
      [](std::uint64_t frame, std::uint16_t) { return static_cast<float>(static_cast<double>(frame) / kRampScale); });
}

}  // namespace calyphon::test
