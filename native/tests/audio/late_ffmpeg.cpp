// FFmpeg is loaded when the first file is decoded, probed or resampled, not when the program
// starts: until then none of its libraries is in the process, and each of these first uses loads
// it and works as it would linked in. A program of its own, so that no other test has loaded it
// first; each case runs in a child process of its own for the same reason.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "audio/decoder/decoder_source.h"
#include "audio/output/voice.h"
#include "metadata/probed_duration.h"
#include "test_sources.h"
#include "wav_file.h"

namespace calyphon::audio {
namespace {

constexpr const char* kLibraries[] = {"libavformat.so", "libavcodec.so", "libavutil.so", "libswresample.so"};

bool mapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find(library) != std::string::npos) return true;
  return false;
}

std::vector<float> tone() {
  std::vector<float> samples(2 * 4410);  // 0.1 s of stereo at 44.1 kHz
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(static_cast<float>(i / 2) * 0.06f);
  return samples;
}

// Exits with 0 when FFmpeg was absent before `use`, `use` answered right, and FFmpeg is loaded after.
[[noreturn]] void first_use(const std::function<bool()>& use) {
  for (const char* library : kLibraries)
    if (mapped(library)) std::_Exit(2);
  if (!use()) std::_Exit(3);
  for (const char* library : kLibraries)
    if (!mapped(library)) std::_Exit(4);
  std::_Exit(0);
}

TEST(LateFfmpeg, NoneOfItsLibrariesIsLoadedUntilAFirstUseWhichThenWorks) {
  for (const char* library : kLibraries) EXPECT_FALSE(mapped(library)) << library;
  testing::TempDir dir;
  const std::string path = (dir.path() / "tone.wav").string();
  const std::vector<float> samples = tone();
  testing::write_float_wav(path, 44100, 2, samples);

  struct Case {
    const char* use;
    std::function<bool()> works;
  };
  const Case cases[] = {
      {"decoding a file",
       [&] {
         auto source = DecoderSource::open(path, std::nullopt, std::nullopt);
         if (!source) return false;
         std::vector<float> decoded(samples.size() + 64);
         return source.value()->read(decoded.data(), decoded.size()) == samples.size() &&
                decoded[1001] == samples[1001];
       }},
      {"probing a file's length",
       [&] {
         auto seconds = metadata::probed_duration_seconds(path);
         return seconds && std::abs(*seconds - 0.1) < 0.001;
       }},
      {"resampling for the device",
       [&] {
         auto voice =
             Voice::create(std::make_unique<testing::VectorSource>(samples, 44100, 2), DeviceFormat{48000, 2}, 512);
         if (!voice) return false;
         std::vector<float> out(2 * 512);
         std::size_t frames = 0;
         for (int block = 0; block < 20; ++block) frames += voice.value()->render(out.data(), 512);
         return frames > 4200 && frames < 5400;  // 0.1 s at 48 kHz is 4800 frames
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.use);
    EXPECT_EXIT(first_use(c.works), ::testing::ExitedWithCode(0), "");
  }
}

TEST(LateFfmpeg, AVoiceInTheDevicesOwnFormatNeverLoadsIt) {
  EXPECT_EXIT(
      {
        {
          auto voice =
              Voice::create(std::make_unique<testing::VectorSource>(tone(), 44100, 2), DeviceFormat{44100, 2}, 512);
          if (!voice) std::_Exit(3);
          std::vector<float> out(2 * 512);
          if (voice.value()->render(out.data(), 512) != 512) std::_Exit(3);
        }
        for (const char* library : kLibraries)
          if (mapped(library)) std::_Exit(2);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace calyphon::audio
