// Seeking: requests through the seek channel, the fade-in after them, the warm-up lossy codecs
// need, and the position a seek leaves behind.

#include <gtest/gtest.h>

#include "audio/seek_channel.h"
#include "audio_fixtures.h"
#include "decoder_test_util.h"

namespace calyphon::test {
namespace {

using audio::SeekChannel;

TEST(DecoderSeekChannel, RequestsBeforeTheNextFrameBoundaryBecomeOneSeekToTheLast) {
  auto source = open_source(ramp_wav("ramp-40s.wav", 8000, 2, 40.0));
  ASSERT_TRUE(source);
  auto [sender, receiver] = SeekChannel::make();
  source->set_seek_receiver(std::move(receiver));

  ASSERT_EQ(ramp_frame(*source->next()), 0);  // mid-frame: requests wait for the boundary
  for (double seconds : {10.0, 20.0, 30.0}) ASSERT_TRUE(sender.send(seconds));
  EXPECT_EQ(ramp_frame(*source->next()), 0) << "a request was taken inside a frame";

  const std::vector<float> after = pull(*source, 2 * 400);
  // Past the 40 ms fade (320 frames at 8 kHz) the samples are the file's own again.
  EXPECT_EQ(ramp_frame(after[2 * 320]), 30 * 8000 + 320);
  EXPECT_EQ(ramp_frame(after[2 * 399 + 1]), 30 * 8000 + 399);
}

TEST(DecoderSeekChannel, FadesInOverFortyMillisecondsSampleBySample) {
  auto source = open_source(float_wav("dc-48k.wav", 48000, 2, 48000, [](auto, auto) { return 0.5f; }));
  ASSERT_TRUE(source);
  auto [sender, receiver] = SeekChannel::make();
  source->set_seek_receiver(std::move(receiver));
  pull(*source, 100);
  sender.send(0.25);

  const std::vector<float> samples = pull(*source, 4000);
  constexpr int kFade = 3840;  // 1920 frames of stereo
  EXPECT_EQ(samples[0], 0.0f);
  for (int i : {1, 2, 1000, kFade - 1})
    EXPECT_FLOAT_EQ(samples[i], 0.5f * (1.0f - static_cast<float>(kFade - i) / kFade)) << i;
  EXPECT_LT(samples[1], samples[2]) << "the gain rises per sample, not per frame";
  EXPECT_EQ(samples[kFade], 0.5f);
}

TEST(DecoderSeekChannel, KeepsPlayingWhenTheChannelHasNoRequests) {
  auto source = open_source(ramp_wav("ramp-1s.wav", 8000, 1, 1.0));
  ASSERT_TRUE(source);
  auto [sender, receiver] = SeekChannel::make();
  source->set_seek_receiver(std::move(receiver));
  const std::vector<float> samples = pull(*source);
  ASSERT_EQ(samples.size(), 8000u);
  EXPECT_EQ(ramp_frame(samples[7999]), 7999);
}

// A seek back to the start, fresh or after some output, replays the whole track exactly: the
// packets a lossy decoder warms up on are decoded, and only the samples before the target go.
struct RestartCase {
  std::string name;
  std::string file;
  std::string args;
  bool output_before_seek;
};

class DecoderSeekRestart : public ::testing::TestWithParam<RestartCase> {};

TEST_P(DecoderSeekRestart, SeekToTheStartReplaysEverySample) {
  const RestartCase& c = GetParam();
  const std::string path = ffmpeg_fixture(c.file, c.args);
  auto reference = open_source(path);
  auto source = open_source(path);
  ASSERT_TRUE(reference && source);
  const std::vector<float> whole = pull(*reference);

  if (c.output_before_seek) pull(*source, 5000);
  ASSERT_TRUE(source->seek(0.0).ok());
  EXPECT_EQ(pull(*source), whole);
}

const std::string kTone = "-f lavfi -i sine=frequency=440:duration=2:sample_rate=44100 -ac 2 ";

INSTANTIATE_TEST_SUITE_P(Codecs, DecoderSeekRestart,
                         ::testing::Values(RestartCase{"Mp3Fresh", "seek.mp3", kTone + "-c:a libmp3lame", false},
                                           RestartCase{"Mp3AfterOutput", "seek.mp3", kTone + "-c:a libmp3lame", true},
                                           RestartCase{"AacAfterOutput", "seek.m4a", kTone + "-c:a aac -aac_pns 0",
                                                       true},
                                           RestartCase{"FlacAfterOutput", "seek.flac", kTone + "-c:a flac", true}),
                         [](const auto& test) { return test.param.name; });

TEST(DecoderSeek, PositionIsTheTargetSoEndTimesStillHold) {
  // After a seek to 1.0 s of an entry from 0.5 s to 2.0 s, exactly 0.5 s of samples remain.
  auto source = open_source(ramp_wav("ramp-8k.wav", 8000, 2, 3.0), 0.5, 2.0);
  ASSERT_TRUE(source);
  pull(*source, 1000);
  ASSERT_TRUE(source->seek(1.0).ok());
  const std::vector<float> rest = pull(*source);
  ASSERT_EQ(rest.size(), 2u * 4000u);
  EXPECT_EQ(ramp_frame(rest.front()), 12000);
}

TEST(DecoderSeek, TargetsOutsideTheTrackAreSafe) {
  auto source = open_source(ramp_wav("ramp-1s.wav", 8000, 1, 1.0));
  ASSERT_TRUE(source);
  (void)source->seek(-5.0);
  EXPECT_EQ(ramp_frame(*source->next()), 0) << "a negative target means the beginning";
  (void)source->seek(1e300);
  pull(*source);  // wherever the reader ended up, pulling is well defined
}

}  // namespace
}  // namespace calyphon::test
