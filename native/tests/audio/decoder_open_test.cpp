// Opening files: which containers and codecs play, with which channel count and rate, and the
// error texts for files that do not.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "audio/decoder/container_opening.h"
#include "audio_fixtures.h"
#include "decoder_test_util.h"

namespace calyphon::test {
namespace {

const std::string kSine = "-f lavfi -i sine=frequency=440:duration=1:sample_rate=";

struct FormatCase {
  std::string file;
  std::string args;
  std::uint16_t channels;
  std::uint32_t rate;
  bool lossy;
  // Frames at the start that FFmpeg's own decode of the file does not give either: its Vorbis
  // decoder gives nothing for the first packet.
  std::uint32_t missing = 0;
};

class DecoderFormats : public ::testing::TestWithParam<FormatCase> {};

// Every file decodes to exactly the length it was made with: for lossy ones the encoder's priming
// and padding are cut away.
TEST_P(DecoderFormats, OpensWithTrackParametersAndDecodesTheWholeTrack) {
  const FormatCase& c = GetParam();
  auto source = open_source(ffmpeg_fixture(c.file, c.args));
  ASSERT_TRUE(source);
  EXPECT_EQ(source->channels(), c.channels);
  EXPECT_EQ(source->sample_rate(), c.rate);
  ASSERT_TRUE(source->total_frames().has_value());

  const std::vector<float> samples = pull(*source);
  ASSERT_EQ(samples.size() % c.channels, 0u);
  const std::size_t frames = samples.size() / c.channels;
  EXPECT_EQ(frames, c.rate - c.missing);
  if (!c.lossy) {
    EXPECT_EQ(*source->total_frames(), c.rate);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Containers, DecoderFormats,
    ::testing::Values(FormatCase{"s16.wav", kSine + "44100 -ac 2 -c:a pcm_s16le", 2, 44100, false},
                      FormatCase{"s24.wav", kSine + "48000 -ac 2 -c:a pcm_s24le", 2, 48000, false},
                      FormatCase{"mono.wav", kSine + "44100 -ac 1 -c:a pcm_s16le", 1, 44100, false},
                      FormatCase{"six.wav", kSine + "48000 -ac 6 -c:a pcm_f32le", 6, 48000, false},
                      FormatCase{"s.aiff", kSine + "44100 -ac 2", 2, 44100, false},
                      FormatCase{"low.flac", kSine + "22050 -ac 2 -c:a flac", 2, 22050, false},
                      FormatCase{"alac.m4a", kSine + "44100 -ac 2 -c:a alac", 2, 44100, false},
                      FormatCase{"s.mp3", kSine + "44100 -ac 2 -c:a libmp3lame -b:a 128k", 2, 44100, true},
                      FormatCase{"aac.m4a", kSine + "44100 -ac 2 -c:a aac", 2, 44100, true},
                      FormatCase{"s.ogg", kSine + "48000 -ac 1 -c:a libvorbis", 1, 48000, true, 128}),
    [](const auto& test) {
      std::string name = test.param.file;
      for (char& ch : name)
        if (ch == '.') ch = '_';
      return name;
    });

TEST(DecoderOpen, RecognisesTheContainerByContentNotByExtension) {
  const std::string flac = ffmpeg_fixture("real.flac", kSine + "44100 -ac 2 -c:a flac");
  const std::string disguised = fixture_dir() + "/flac-named.mp3";
  std::filesystem::copy_file(flac, disguised, std::filesystem::copy_options::overwrite_existing);

  auto original = open_source(flac);
  auto renamed = open_source(disguised);
  ASSERT_TRUE(original && renamed);
  EXPECT_EQ(pull(*renamed), pull(*original));
}

TEST(DecoderOpen, SkipsAVideoTrackThatComesFirst) {
  const std::string path =
      ffmpeg_fixture("video-first.mkv", "-f lavfi -i testsrc=duration=1:size=64x48:rate=10 " + kSine +
                                            "32000 -map 0:v -map 1:a -c:v mpeg4 -c:a flac -ac 2");
  auto source = open_source(path);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->channels(), 2);
  EXPECT_EQ(source->sample_rate(), 32000u);
  EXPECT_EQ(source->total_frames(), std::optional<std::uint64_t>(32000));
  EXPECT_EQ(pull(*source).size(), 2u * 32000u);
}

// A plain WAV header gives a channel count but no speaker layout; the count is what matters.
TEST(DecoderOpen, PlaysATrackWithoutChannelLayoutWithItsDeclaredCount) {
  const std::string path = float_wav("no-layout.wav", 8000, 3, 100, [](std::uint64_t f, std::uint16_t c) {
    return static_cast<float>(c + 1) * 0.1f + static_cast<float>(f) * 1e-4f;
  });
  auto source = open_source(path);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->channels(), 3);
  const std::vector<float> samples = pull(*source);
  ASSERT_EQ(samples.size(), 300u);
  EXPECT_FLOAT_EQ(samples[3 * 7 + 2], 0.3f + 7e-4f);
}

// A WAV header that declares no channels: the track plays as two channels.
TEST(DecoderOpen, TreatsAnUndeclaredChannelCountAsStereo) {
  std::string path = ffmpeg_fixture("zero-channels.wav", kSine + "8000 -ac 1 -c:a pcm_s16le");
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(22);  // the channel count of the fmt chunk
  file.write("\0\0", 2);
  file.close();
  auto source = open_source(path);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->channels(), 2);
  EXPECT_EQ(pull(*source).size(), 8000u);
}

TEST(DecoderOpen, ReportsWhyAFileCannotBePlayed) {
  const std::string garbage = fixture_dir() + "/garbage.bin";
  {
    std::ofstream out(garbage, std::ios::binary);
    for (int i = 0; i < 20000; ++i) out.put(static_cast<char>((i * 7919) % 251));
  }
  const std::string empty = fixture_dir() + "/empty.mp3";
  std::ofstream(empty).close();
  const std::string video_only =
      ffmpeg_fixture("video-only.mkv", "-f lavfi -i testsrc=duration=1:size=64x48:rate=10 -c:v mpeg4");

  const std::pair<std::string, std::string> cases[] = {
      {fixture_dir() + "/missing.flac", "No such file or directory (os error 2)"},
      {fixture_dir(), "Is a directory"},
      {garbage, "Invalid data found when processing input"},
      {empty, "Invalid data found when processing input"},
      {video_only, "No supported audio track found"},
  };
  for (const auto& [path, text] : cases) {
    auto opened = audio::DecoderSource::open(path, std::nullopt, std::nullopt);
    ASSERT_FALSE(opened.ok()) << path;
    EXPECT_EQ(opened.error(), text) << path;
  }
}

// A WAV whose 4-byte data chunk is followed by a long run of zeros, each 8 of them a chunk header
// FFmpeg's probe steps over: the opening ends about when its time is up, whether the file then
// plays or is refused, however long the zeros run (written, or a hole in a sparse file).
TEST(DecoderOpen, EndsInTimeWhateverFollowsTheData) {
  const std::pair<const char*, std::uint64_t> cases[] = {
      {"zeros-16m.wav", 16ull << 20}, {"zeros-128m.wav", 128ull << 20}, {"zeros-4g.wav", 4ull << 30}};
  for (const auto& [name, zeros] : cases) {
    const std::string path = fixture_dir() + "/" + name;
    {
      std::ofstream out(path, std::ios::binary);
      auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
      };
      auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v));
        out.put(static_cast<char>(v >> 8));
      };
      out.write("RIFF", 4), u32(36 + 4), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(8000), u32(16000),
          u16(2), u16(16), out.write("data", 4), u32(4), u32(0x01000100);
    }
    if (zeros <= (16ull << 20)) {
      std::ofstream(path, std::ios::binary | std::ios::app) << std::string(zeros, '\0');
    } else {
      std::filesystem::resize_file(path, std::filesystem::file_size(path) + zeros);  // a hole: no disk used
    }
    const auto start = std::chrono::steady_clock::now();
    auto opened = audio::DecoderSource::open(path, std::nullopt, std::nullopt);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %s after %.2f s\n", name, opened ? "opened" : opened.error().c_str(), took);
    if (!opened) {
      EXPECT_EQ(opened.error(), audio::kOpeningTooLong) << name;
    }
    // Unbounded, the 128 MiB file took 29 s and the 4 GiB one minutes; the bound is far from both
    // and from the second it takes, so a loaded machine does not trip it.
    EXPECT_LT(took, 15.0) << name;
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace calyphon::test
