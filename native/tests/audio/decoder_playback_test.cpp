// Playing a stretch of a file between a start and an end time, and what happens when packets
// fail to decode.

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>

#include "audio/engine/chain.h"
#include "audio_fixtures.h"
#include "decoder_test_util.h"

namespace calyphon::test {
namespace {

// A CUE entry from 1.0 s to 1.5 s of a 3 s file: it starts exactly at the start time (PCM seeks
// land on the sample) and ends after exactly half a second of samples.
TEST(DecoderTimes, PlaysExactlyTheStretchBetweenStartAndEnd) {
  auto source = open_source(ramp_wav("ramp-8k.wav", 8000, 2, 3.0), 1.0, 1.5);
  ASSERT_TRUE(source);
  const std::vector<float> samples = pull(*source);
  ASSERT_EQ(samples.size(), 2u * 4000u);
  EXPECT_EQ(ramp_frame(samples.front()), 8000);
  EXPECT_EQ(ramp_frame(samples.back()), 11999);
}

// A lossy seek lands at or before the start time; that point counts as position 0, so the entry
// still lasts exactly its length in handed-out samples.
TEST(DecoderTimes, LossyStretchLastsItsLengthFromWhereTheReaderLanded) {
  const std::string mp3 =
      ffmpeg_fixture("long.mp3", "-f lavfi -i sine=frequency=440:duration=4:sample_rate=44100 -ac 2 -c:a libmp3lame");
  auto source = open_source(mp3, 2.0, 2.5);
  ASSERT_TRUE(source);
  EXPECT_EQ(pull(*source).size(), 2u * 22050u);
}

TEST(DecoderTimes, EndTimeBeyondTheFileEndsAtTheFileEnd) {
  auto source = open_source(ramp_wav("ramp-1s.wav", 8000, 1, 1.0), std::nullopt, 5.0);
  ASSERT_TRUE(source);
  EXPECT_EQ(pull(*source).size(), 8000u);
}

TEST(DecoderTimes, EndTimeWithoutStartTimeCountsFromTheFileStart) {
  auto source = open_source(ramp_wav("ramp-8k.wav", 8000, 2, 3.0), std::nullopt, 0.25);
  ASSERT_TRUE(source);
  const std::vector<float> samples = pull(*source);
  ASSERT_EQ(samples.size(), 2u * 2000u);
  EXPECT_EQ(ramp_frame(samples.front()), 0);
}

// FLAC in Matroska (which keeps packets as stored, unlike the FLAC parser that would resync
// past damage), 1024 samples a packet, with the sync code of the chosen packets overwritten so
// that each of them fails to decode.
std::string corrupted_flac(const std::string& name, const std::function<bool(int)>& damaged) {
  const std::string path =
      ffmpeg_fixture(name, "-f lavfi -i sine=frequency=440:duration=8:sample_rate=8000 -c:a flac -frame_size 1024");
  const std::string probe = "ffprobe -v error -select_streams a -show_entries packet=pos -of csv=p=0 '" + path + "'";
  FILE* positions = popen(probe.c_str(), "r");
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  long pos = 0;
  for (int index = 0; std::fscanf(positions, "%ld", &pos) == 1; ++index) {
    if (!damaged(index)) continue;
    // The packet position is that of its Matroska block; the FLAC frame starts a few bytes in.
    char head[16] = {};
    file.seekg(pos);
    file.read(head, sizeof head);
    for (int i = 0; i + 1 < 16; ++i) {
      if (head[i] == '\xff' && head[i + 1] == '\xf8') {
        file.seekp(pos + i);
        file.write("\x55\x55", 2);
        break;
      }
    }
  }
  pclose(positions);
  return path;
}

struct DecodeRun {
  std::size_t samples;
  std::string log;
};

DecodeRun decode_capturing_stderr(const std::string& path) {
  auto source = open_source(path);
  if (!source) return {};
  ::testing::internal::CaptureStderr();
  const std::size_t samples = pull(*source).size();
  return {samples, ::testing::internal::GetCapturedStderr()};
}

std::string error_lines(std::uint32_t from, std::uint32_t to) {
  std::string lines;
  for (std::uint32_t i = from; i <= to; ++i)
    lines += "[Calyphon] Decode error (" + std::to_string(i) + "x): Invalid data found when processing input\n";
  return lines;
}

TEST(DecoderErrors, FiftyFailuresInARowAreSkippedAndTheCountStartsAgain) {
  // Packets 0-49 and 55 are damaged; the 57 others play.
  const DecodeRun run =
      decode_capturing_stderr(corrupted_flac("bad-50.mkv", [](int packet) { return packet < 50 || packet == 55; }));
  EXPECT_EQ(run.log, error_lines(1, 50) + error_lines(1, 1));
  EXPECT_EQ(run.samples, 64000u - 51u * 1024u);
}

TEST(DecoderErrors, TheFiftyFirstFailureInARowEndsTheTrack) {
  const DecodeRun run = decode_capturing_stderr(corrupted_flac("bad-all.mkv", [](int) { return true; }));
  EXPECT_EQ(run.log, error_lines(1, 51) + "[Calyphon] Too many consecutive decode errors, stopping.\n");
  EXPECT_EQ(run.samples, 0u);
}

// In a chain the decoder runs on the render thread, which writes nothing: its lines are written
// by the engine's delivery thread, in order, before the chain's end is told.
TEST(DecoderErrors, InAChainTheDeliveryThreadWritesTheLines) {
  const std::string path = corrupted_flac("bad-all.mkv", [](int) { return true; });
  auto decoder = open_source(path);
  ASSERT_TRUE(decoder);
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false, finished = false;
  };
  struct Listener final : audio::EngineListener {
    explicit Listener(std::shared_ptr<Gate> g) : gate(std::move(g)) {}
    void track_ending_soon() override {}
    void track_finished() override {
      std::lock_guard lock(gate->mutex);
      gate->finished = true;
      gate->changed.notify_all();
    }
    void time_update(double) override {}
    void playback_status(const audio::PlaybackStatus&) override {}
    std::shared_ptr<Gate> gate;
  };
  auto gate = std::make_shared<Gate>();
  auto courier = audio::EventCourier::start(std::make_shared<Listener>(gate));
  ASSERT_TRUE(courier) << courier.error();
  auto [sender, receiver] = audio::SeekChannel::make();
  decoder->set_seek_receiver(std::move(receiver));
  // The chain's start holds the delivery thread until the pull is over: whatever is written
  // meanwhile was written by the pulling thread.
  auto chain =
      audio::build_chain(audio::ChainCells::create(), *courier.value(), std::move(decoder), sender, true, [gate] {
        std::unique_lock lock(gate->mutex);
        gate->changed.wait(lock, [&] { return gate->open; });
      });

  ::testing::internal::CaptureStderr();
  std::vector<float> block(1024);
  EXPECT_EQ(chain->read(block.data(), block.size()), 0u);
  const std::string during_pull = ::testing::internal::GetCapturedStderr();
  ::testing::internal::CaptureStderr();
  {
    std::unique_lock lock(gate->mutex);
    gate->open = true;
    gate->changed.notify_all();
    gate->changed.wait(lock, [&] { return gate->finished; });
  }
  const std::string delivered = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(during_pull, "");
  EXPECT_EQ(delivered, error_lines(1, 51) + "[Calyphon] Too many consecutive decode errors, stopping.\n");
}

}  // namespace
}  // namespace calyphon::test
