// Sample-exact playback through the real queue, for every kind of file a library holds: tracks
// of an album join with nothing inserted or lost, a seek lands on the sample it names, and the
// entries of a CUE sheet cut one file exactly. "What the file holds" is FFmpeg's own decode of it
// (the ffmpeg program with its defaults), which these measure against.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/frame_count.h"
#include "audio_fixtures.h"
#include "commands/playback/playback_commands.h"
#include "pulled_queue.h"

namespace calyphon::commands {
namespace {

using testing::PulledQueue;

constexpr std::uint32_t kRate = 48000;
constexpr std::size_t kChannels = 2;
constexpr audio::DeviceFormat kFormat{kRate, kChannels};

struct Format {
  const char* name;
  const char* extension;
  const char* codec;
};

const Format kFormats[] = {
    {"Flac", "flac", "-c:a flac"},
    {"Wav", "wav", "-c:a pcm_s16le"},
    {"Mp3", "mp3", "-c:a libmp3lame -b:a 192k"},
    // Without noise substitution, whose random noise no decoder repeats after a seek.
    {"AacInMp4", "m4a", "-c:a aac -aac_pns 0 -b:a 192k"},
    {"Vorbis", "ogg", "-c:a libvorbis -q:a 6"},
    {"Opus", "opus", "-c:a libopus -b:a 160k"},
};

// Pink noise, the same stream whatever stretch of it is encoded: a shift of even one sample
// shows, and lossy codecs keep it well.
std::string noise_file(const Format& f, const std::string& stem, double from, double seconds) {
  char args[256];
  std::snprintf(args, sizeof args, "-f lavfi -i anoisesrc=d=4:c=pink:r=48000:a=0.25:s=7 -ss %.3f -t %.3f -ac 2 %s ",
                from, seconds, f.codec);
  return test::ffmpeg_fixture(stem + "." + f.extension, args);
}

// The shift, in frames within ±`range`, that best lines up `window` frames of `got` from frame
// `at` with `want` from frame `want_at`: 0 when the samples are where they belong.
long best_shift(const std::vector<float>& got, long at, const std::vector<float>& want, long want_at, long range = 4000,
                long window = 2048) {
  long best = 0;
  double best_error = INFINITY;
  for (long shift = -range; shift <= range; ++shift) {
    const long from = (at + shift) * static_cast<long>(kChannels);
    if (from < 0 || from + window * static_cast<long>(kChannels) > static_cast<long>(got.size())) continue;
    double error = 0;
    for (long i = 0; i < window * static_cast<long>(kChannels) && error < best_error; ++i) {
      const double d = got[from + i] - want[want_at * kChannels + i];
      error += d * d;
    }
    if (error < best_error) best_error = error, best = shift;
  }
  return best;
}

// Largest difference between `got` from frame `at` and `want` from frame `want_at` over `frames`.
float largest_difference(const std::vector<float>& got, std::size_t at, const std::vector<float>& want,
                         std::size_t want_at, std::size_t frames) {
  float largest = 0;
  for (std::size_t i = 0; i < frames * kChannels; ++i)
    largest = std::max(largest, std::fabs(got[at * kChannels + i] - want[want_at * kChannels + i]));
  return largest;
}

void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }

class ExactPlayback : public ::testing::TestWithParam<Format> {};

// Two tracks cut from one stream at 2.0 s and played as a gapless queue come out as the two
// files hold them, back to back, to the sample.
TEST_P(ExactPlayback, AlbumTracksJoinWithNothingInsertedOrLost) {
  const Format& f = GetParam();
  const std::string a = noise_file(f, "first", 0.0, 2.0), b = noise_file(f, "second", 2.0, 1.5);
  const std::vector<float> a_holds = test::what_ffmpeg_makes_of(a), b_holds = test::what_ffmpeg_makes_of(b);
  constexpr std::size_t kA = 96000, kB = 72000;
  ASSERT_GE(a_holds.size(), kA * kChannels);
  ASSERT_GE(b_holds.size(), kB * kChannels);

  PulledQueue device(kFormat);
  ASSERT_TRUE(play_track(device.state, {a}).ok());
  ASSERT_TRUE(prequeue_next_track(device.state, {b}).ok());
  const std::vector<float> played = device.pull_all();

  EXPECT_EQ(static_cast<long>(played.size() / kChannels) - static_cast<long>(kA + kB), 0)
      << "frames inserted (+) or lost (-) over the two tracks";
  ASSERT_GE(played.size(), (kA + kB) * kChannels - 2 * 4096 * kChannels);
  EXPECT_EQ(best_shift(played, 0, a_holds, 0), 0) << "first track's start";
  EXPECT_EQ(best_shift(played, kA, b_holds, 0), 0) << "second track's start, at the junction";
  if (played.size() >= (kA + kB) * kChannels) {
    EXPECT_EQ(largest_difference(played, 0, a_holds, 0, kA), 0.0f);
    EXPECT_EQ(largest_difference(played, kA, b_holds, 0, kB), 0.0f);
  }
}

// A 3 s file, played and then sought while playing, and preloaded and sought while paused: the
// first frame heard after the seek (past the 40 ms fade when playing) is the frame the position
// names, and the clock says so. A seek at or past the end plays nothing more.
TEST_P(ExactPlayback, SeeksLandOnTheSampleTheyName) {
  const Format& f = GetParam();
  const std::string path = noise_file(f, "whole", 0.0, 3.0);
  const std::vector<float> holds = test::what_ffmpeg_makes_of(path);
  constexpr std::size_t kFade = kRate / 25;
  constexpr std::size_t kCompared = 4096;

  for (double seconds : {0.0, 0.5, 1.2345, 2.5}) {
    const std::size_t target = audio::frames_at(kRate, seconds);
    for (bool paused : {false, true}) {
      SCOPED_TRACE(std::string(paused ? "paused" : "playing") + " seek to " + std::to_string(seconds));
      PulledQueue device(kFormat);
      std::vector<float> after;
      if (paused) {
        ASSERT_TRUE(preload_track(device.state, {path}).ok());
        ASSERT_TRUE(device.with_render_thread([&] { return seek_track(device.state, seconds); }).ok());
        set_playback_state(device.state, true);
      } else {
        ASSERT_TRUE(play_track(device.state, {path}).ok());
        device.pull(30000);
        ASSERT_TRUE(seek_track(device.state, seconds).ok());
      }
      EXPECT_EQ(get_audio_time(device.state), static_cast<double>(target) / kRate);
      after = device.pull_all();
      const std::size_t heard = paused ? 0 : kFade;  // the fade-in hides nothing of the position
      ASSERT_GE(after.size(), (heard + kCompared) * kChannels);
      EXPECT_EQ(after.size() / kChannels, 144000 - target) << "frames left after the seek";
      EXPECT_EQ(best_shift(after, heard, holds, target + heard), 0);
      EXPECT_LT(largest_difference(after, heard, holds, target + heard, kCompared), 1e-3f);
    }
  }
  for (double seconds : {3.0, 7.5}) {
    SCOPED_TRACE("seek past the end to " + std::to_string(seconds));
    PulledQueue device(kFormat);
    ASSERT_TRUE(play_track(device.state, {path}).ok());
    device.pull(30000);
    ASSERT_TRUE(seek_track(device.state, seconds).ok());
    EXPECT_EQ(device.pull_all().size(), 0u);
    EXPECT_EQ(device.queue->len(), 0u) << "the track has ended";
  }
}

// A CUE sheet of three entries over one file, played as the gapless queue the page builds: the
// entries join where their times say, and together they are the whole file, to the frame.
TEST_P(ExactPlayback, CueEntriesOfOneFileJoinToTheSample) {
  const Format& f = GetParam();
  const std::string path = noise_file(f, "whole", 0.0, 3.0);
  const std::vector<float> holds = test::what_ffmpeg_makes_of(path);
  const double first_end = 1.0 + 13.0 / 75.0, second_end = 2.0 + 41.0 / 75.0;  // CUE times: 75ths
  const std::size_t junctions[] = {56320, 122240};                             // those times at 48 kHz

  PulledQueue device(kFormat);
  ASSERT_TRUE(play_track(device.state, {path, 0.0, first_end}).ok());
  ASSERT_TRUE(prequeue_next_track(device.state, {path, first_end, second_end}).ok());
  ASSERT_TRUE(prequeue_next_track(device.state, {path, second_end}).ok());
  const std::vector<float> played = device.pull_all();

  EXPECT_EQ(static_cast<long>(played.size() / kChannels) - 144000, 0) << "frames repeated (+) or lost (-)";
  for (std::size_t junction : junctions) {
    SCOPED_TRACE("junction at frame " + std::to_string(junction));
    EXPECT_EQ(best_shift(played, junction, holds, junction), 0);
    EXPECT_LT(largest_difference(played, junction, holds, junction, 4096), 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, ExactPlayback, ::testing::ValuesIn(kFormats),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace calyphon::commands
