// The events of successive chains reach the page in the chains' order, however the threads that
// carry them are scheduled.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "commands/playback/playback_commands.h"
#include "engine_state.h"
#include "event_wait.h"
#include "support/fake_queue.h"
#include "wav_file.h"

namespace calyphon::commands {
namespace {

using testing::count_events;

// Holds each "track-finished" back until a second "track-ending-soon" has arrived, or for half a
// second: whatever would carry the next chain's events past the previous chain's end gets the
// chance to, and one that keeps the order simply waits.
class HoldingApp : public testing::FakeApp {
 public:
  void emit(const std::string& event, const Json& payload) override {
    if (event == "track-finished") {
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
      while (count_events(*this, "track-ending-soon") < 2 && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FakeApp::emit(event, payload);
  }
};

std::vector<std::string> track_events(testing::FakeApp& app) {
  std::vector<std::string> names;
  for (auto& [name, payload] : app.emitted())
    if (name == "track-ending-soon" || name == "track-finished") names.push_back(name);
  return names;
}

void pull_to_end(audio::SampleSource& source) {
  std::vector<float> out(4096);
  while (source.read(out.data(), out.size()) == out.size()) {
  }
}

TEST(ChainEventOrder, TheNextChainsNewsFollowsThePreviousChainsEnd) {
  testing::TempDir dir;
  // Outlives the test: whatever carries the events may still hold it afterwards.
  static auto* const app = new HoldingApp;
  auto queue = std::make_shared<testing::FakeQueue>();
  AudioState state = testing::engine_state(queue, *app);
  for (const char* name : {"a.wav", "b.wav"})
    testing::write_float_wav(dir / name, 8000, 1, std::vector<float>(8000, 0.25f));  // 1 s: near its end at once

  ASSERT_TRUE(play_track(state, {(dir / "a.wav").string()}).ok());
  ASSERT_TRUE(prequeue_next_track(state, {(dir / "b.wav").string()}).ok());
  ASSERT_EQ(queue->sources.size(), 2u);
  pull_to_end(*queue->sources[0]);  // the first chain ends on the render thread ...
  float sample;
  queue->sources[1]->read(&sample, 1);  // ... and the next one starts right after

  ASSERT_TRUE(testing::wait_for_events(*app, "track-ending-soon", 2));
  ASSERT_TRUE(testing::wait_for_events(*app, "track-finished", 1));
  EXPECT_EQ(track_events(*app), (std::vector<std::string>{"track-ending-soon", "track-finished", "track-ending-soon"}));
}

}  // namespace
}  // namespace calyphon::commands
