// The status thread's steps, driven with made-up times.

#include <gtest/gtest.h>

#include "audio/status/playback_status.h"
#include "audio/status/status_loop.h"
#include "fake_queue.h"
#include "support/fake_shell.h"

namespace calyphon::audio {
namespace {

using namespace std::chrono_literals;
using testing::FakeApp;
using testing::FakeQueue;

struct Reporter {
  FakeApp app;
  std::shared_ptr<FakeQueue> queue = std::make_shared<FakeQueue>();
  OutputQueueCell cell = std::make_shared<Locked<std::shared_ptr<PlaybackQueue>>>(queue);
  std::shared_ptr<AtomicF64> position = std::make_shared<AtomicF64>(0.0);
  StatusReporter::Clock::time_point t0{};
  StatusReporter reporter{app, cell, position, t0};
};

TEST(StatusLoop, TimeUpdateOnlyAfterAMoveOfMoreThanAHundredthOfASecond) {
  Reporter r;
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
  for (int i = 0; i < 9; ++i) r.reporter.tick(now += 100ms);
  EXPECT_TRUE(r.app.emitted().empty());
  r.reporter.tick(now += 100ms);
  r.reporter.tick(now += 100ms);
  auto events = r.app.emitted();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "playback-status");
  EXPECT_EQ(events[0].second.dump(), R"({"is_empty":true,"is_paused":true,"volume":0.7})");
  for (int i = 0; i < 9; ++i) r.reporter.tick(now += 100ms);
  EXPECT_EQ(r.app.emitted().size(), 2u);
}

TEST(PlaybackStatus, VolumeIsWrittenAsTheShortestDecimalOfTheFloat) {
  const std::pair<float, const char*> cases[] = {
      {0.7f, "0.7"}, {1.0f, "1.0"}, {0.0f, "0.0"}, {0.1f, "0.1"}, {1.5f, "1.5"}, {0.33333334f, "0.33333334"},
      {1e-7f, "1e-07"},
  };
  for (auto [volume, text] : cases) {
    const std::string json = to_json(PlaybackStatus{false, false, volume}).dump();
    EXPECT_EQ(json, std::string(R"({"is_empty":false,"is_paused":false,"volume":)") + text + "}") << volume;
    EXPECT_EQ(static_cast<float>(Json::parse(json)["volume"].get<double>()), volume);
  }
}

}  // namespace
}  // namespace calyphon::audio
