// Whole chains on the real output device (SDL's disk driver): what was played is read back.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "audio/output/output_device.h"
#include "commands/playback/playback_commands.h"
#include "disk_device.h"
#include "engine_state.h"
#include "event_wait.h"
#include "test_sources.h"
#include "wav_file.h"

namespace calyphon::commands {
namespace {

using testing::marked;
using testing::wait_for_events;

TEST(GaplessChain, TrackBFollowsTrackAsLastSampleAndTakesOver) {
  testing::TempDir dir;
  testing::DiskDevice disk(dir / "played.raw");
  const auto format = disk.device().format();
  auto queue = audio::create_queue(disk.device());
  ASSERT_TRUE(queue.ok()) << queue.error();
  auto& app = testing::lasting_app();
  AudioState state = testing::engine_state(queue.value(), app);

  // Files in the device's format: the chain passes them bit for bit with the equaliser off.
  const std::size_t ch = format.channels;
  auto a = marked(ch * 12345, 0.25f), b = marked(ch * 6789, -0.5f);
  testing::write_float_wav(dir / "a.wav", format.sample_rate, format.channels, a);
  testing::write_float_wav(dir / "b.wav", format.sample_rate, format.channels, b);

  disk.mark();
  ASSERT_TRUE(preload_track(state, {(dir / "a.wav").string()}).ok());
  ASSERT_TRUE(prequeue_next_track(state, {(dir / "b.wav").string()}).ok());
  set_playback_state(state, true);
  ASSERT_TRUE(wait_for_events(app, "track-finished", 2));
  auto played = disk.close_and_read(a.size() + b.size());

  auto first = std::find(played.begin(), played.end(), a[0]);
  ASSERT_NE(first, played.end());
  ASSERT_GE(static_cast<std::size_t>(played.end() - first), a.size() + b.size());
  EXPECT_EQ(std::memcmp(&*first, a.data(), a.size() * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(&*(first + static_cast<std::ptrdiff_t>(a.size())), b.data(), b.size() * sizeof(float)), 0);

  // B took over: a seek now reopens B, not A.
  EXPECT_EQ(state.engine->current_track()->path, (dir / "b.wav").string());
  EXPECT_TRUE(queue.value()->empty());
}

}  // namespace
}  // namespace calyphon::commands
