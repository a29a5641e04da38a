// The status thread's steps, driven with made-up times.

#include <gtest/gtest.h>

#include "audio/status/status_loop.h"
#include "engine_state.h"
#include "support/fake_queue.h"
#include "support/fake_shell.h"

namespace calyphon::audio {
namespace {

using namespace std::chrono_literals;
using testing::FakeApp;
using testing::FakeQueue;

// Builds the engine state over a fake queue and app, and a reporter whose clock starts at t0.
// Members initialise in declaration order, so state exists before position and reporter read from
// it.
struct Reporter {
  FakeApp app;
  std::shared_ptr<FakeQueue> queue = std::make_shared<FakeQueue>();
  AudioState state = testing::engine_state(queue, app);
  std::shared_ptr<AtomicF64> position = state.engine->cells().position_secs;
  StatusReporter::Clock::time_point t0{};
  StatusReporter reporter{*state.engine, t0};
};

TEST(StatusLoop, TimeUpdateOnlyAfterAMoveOfMoreThanAHundredthOfASecond) {
  Reporter r;
  // Each pair is a position and whether a time-update should follow it: going from 0.011 to 0.015
  // moves only 0.004 and sends nothing, and repeating 0.5 moves nothing at all.
  const std::pair<double, bool> steps[] = {{0.005, false}, {0.011, true}, {0.015, false}, {0.5, true}, {0.5, false}};
  auto now = r.t0;
  std::size_t expected = 0;
  for (auto [position, sends] : steps) {
    r.position->store(position);
    now += 100ms;
    r.reporter.tick(now);
    if (sends) ++expected;
    auto events = r.app.emitted();
    ASSERT_EQ(events.size(), expected) << "at " << position;
    if (sends) {
      EXPECT_EQ(events.back(), (std::pair<std::string, Json>{"time-update", Json(position)}));
    }
  }
}

TEST(StatusLoop, PlaybackStatusEverySecondWhetherAnythingChangedOrNot) {
  Reporter r;
  r.queue->paused = true;
  r.queue->gain = 0.7f;
  auto now = r.t0;
  // Nine ticks of 100ms reach 900ms, short of a second, so no status comes yet; the position never
  // moves, so no time-update comes either.
  for (int i = 0; i < 9; ++i) r.reporter.tick(now += 100ms);
  EXPECT_TRUE(r.app.emitted().empty());
  r.reporter.tick(now += 100ms);
  r.reporter.tick(now += 100ms);
  auto events = r.app.emitted();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "playback-status");
  // The payload mirrors the fake queue's fields as set above.
  EXPECT_EQ(events[0].second.dump(), R"({"is_empty":true,"is_paused":true,"volume":0.7})");
  for (int i = 0; i < 9; ++i) r.reporter.tick(now += 100ms);
  EXPECT_EQ(r.app.emitted().size(), 2u);
}

}  // namespace
}  // namespace calyphon::audio
