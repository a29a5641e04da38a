// The end-of-track notifier around a small inner stage whose length and rate the test picks.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/notifier/notifying_source.h"
#include "event_wait.h"
#include "support/app_listener.h"

namespace calyphon::audio {
namespace {

using testing::count_events;
using testing::FakeApp;
using testing::wait_for_events;

// `frames` frames of stereo at `rate`; advances the shared frame count every 1024 samples like
// the equaliser stage does.
class FakeInner {
 public:
  // The clock handed in is shared with the notifier, so the frames this stage counts are the
  // frames the notifier sees played; `frames` is per channel, hence twice as many samples.
  FakeInner(std::uint32_t rate, std::size_t frames, std::shared_ptr<std::atomic<std::uint64_t>> clock)
      : rate_(rate), samples_(frames * 2), clock_(std::move(clock)) {}
  // Fills with a constant until `count` or the stage's length is reached, whichever comes first,
  // and answers 0 once everything is served; each 1024th sample served adds 512 frames, the stereo
  // frames in those samples.
  std::size_t read(float* out, std::size_t count) {
    std::size_t n = 0;
    for (; n < count && served_ < samples_; ++n) {
      out[n] = 0.25f;
      if (++served_ % 1024 == 0) clock_->fetch_add(512);
    }
    return n;
  }
  // Samples still to read before the clock next moves: after 1000 served this is 24, and after
  // exactly 1024 it is a full 1024 again.
  std::size_t samples_until_clock() const { return 1024 - served_ % 1024; }
  std::uint16_t channels() const { return 2; }
  std::uint32_t sample_rate() const { return rate_; }

 private:
  std::uint32_t rate_;
  std::size_t samples_, served_ = 0;
  std::shared_ptr<std::atomic<std::uint64_t>> clock_;
};

// Members initialise in declaration order, so `app` and `courier` exist before the constructor
// enrolls with the courier, and the fake stage's clock is the same cell as `cells.frames_played`.
struct Chain {
  FakeApp& app = testing::lasting_app();
  std::unique_ptr<EventCourier> courier = testing::courier_for(app);
  NotifierCells cells{std::make_shared<Locked<std::optional<SeekChannel::Sender>>>(),
                      std::make_shared<std::atomic<std::uint64_t>>(0), std::make_shared<AtomicF64>(0.0)};
  // Starts with the receiver of a throwaway channel; the constructor replaces it with the one
  // paired to the sender the source publishes.
  SeekChannel::Receiver receiver = SeekChannel::make().second;
  std::unique_ptr<NotifyingSource<FakeInner>> source;

  // `frames` per channel at `rate` (1000 Hz makes frames and milliseconds equal); a duration of 0
  // stands for none, and `reset` says whether the first sample restarts the position cells.
  Chain(std::size_t frames, double duration, bool reset = true, std::uint32_t rate = 1000) {
    auto [sender, r] = SeekChannel::make();
    receiver = std::move(r);
    source =
        std::make_unique<NotifyingSource<FakeInner>>(std::make_unique<FakeInner>(rate, frames, cells.frames_played),
                                                     sender, cells, duration, reset, courier->enroll(nullptr));
  }
  // Counts samples, not frames, and answers how many the source produced.
  std::size_t pull(std::size_t samples) {
    std::vector<float> out(samples);
    return source->read(out.data(), samples);
  }
};

TEST(NotifyingSource, FirstSamplePublishesTheSenderAndRestartsThePosition) {
  Chain chain(1000, 1.0);
  chain.cells.frames_played->store(777);
  chain.cells.position_secs->store(7.0);
  EXPECT_FALSE(chain.cells.seek_sender->lock()->has_value());
  // Before any sample is read, the slot stays empty; one sample is enough to fill it.
  chain.pull(1);
  auto slot = chain.cells.seek_sender->lock();
  ASSERT_TRUE(slot->has_value());
  // The published sender reaches this chain's receiver.
  EXPECT_TRUE((*slot)->send(3.5));
  EXPECT_EQ(chain.receiver.try_take(), 3.5);
  // Both cells are back to zero because the chain was built with `reset` true.
  EXPECT_EQ(chain.cells.frames_played->load(), 0u);
  EXPECT_EQ(chain.cells.position_secs->load(), 0.0);
}

TEST(NotifyingSource, ChainBuiltForAPausedSeekKeepsTheStoredPosition) {
  Chain chain(1000, 10.0, /*reset=*/false);
  chain.cells.frames_played->store(4200);
  chain.cells.position_secs->store(4.2);
  chain.pull(1);
  EXPECT_EQ(chain.cells.frames_played->load(), 4200u);
  EXPECT_EQ(chain.cells.position_secs->load(), 4.2);
}

// 4 s is already under the five-second threshold, so ending-soon is due at the first read; 4000
// stereo frames are 8000 samples.
TEST(NotifyingSource, ShortChainSendsEndingSoonAtOnceAndFinishedAfterItsLastSample) {
  Chain chain(4000, 4.0);  // 4 s at 1000 Hz
  EXPECT_EQ(chain.pull(2), 2u);
  ASSERT_TRUE(wait_for_events(chain.app, "track-ending-soon", 1));
  EXPECT_EQ(count_events(chain.app, "track-finished"), 0u);
  EXPECT_EQ(chain.pull(100000), 8000u - 2u);
  ASSERT_TRUE(wait_for_events(chain.app, "track-finished", 1));
  EXPECT_EQ(chain.pull(10), 0u);  // asked again after its end: no second event
  // The source is destroyed before the final counts, so that any event it would send on
  // destruction is counted too.
  chain.source.reset();
  EXPECT_EQ(count_events(chain.app, "track-ending-soon"), 1u);
  EXPECT_EQ(count_events(chain.app, "track-finished"), 1u);
}

TEST(NotifyingSource, EndingSoonComesWhenLessThanFiveSecondsRemain) {
  Chain chain(10000, 10.0);  // 10 s
  chain.pull(2 * 4600);      // the clock shows 4.608 s played: more than 5 s remain
  EXPECT_EQ(count_events(chain.app, "track-ending-soon"), 0u);
  // 10 s minus 5.12 s played leaves 4.88 s, under the five-second threshold.
  chain.pull(2 * 600);  // the clock shows 5.12 s
  ASSERT_TRUE(wait_for_events(chain.app, "track-ending-soon", 1));
  // A seek back and forth afterwards sends nothing more.
  chain.cells.frames_played->store(0);
  chain.pull(2 * 100);
  chain.cells.frames_played->store(9000);
  chain.pull(2 * 100);
  chain.pull(100000);
  ASSERT_TRUE(wait_for_events(chain.app, "track-finished", 1));
  EXPECT_EQ(count_events(chain.app, "track-ending-soon"), 1u);
}

TEST(NotifyingSource, ChainWithoutDurationOnlyReportsItsEnd) {
  // A duration of 0.0 gives no remaining time to compare, so only the end is reported.
  Chain chain(3000, 0.0);
  chain.pull(100000);
  ASSERT_TRUE(wait_for_events(chain.app, "track-finished", 1));
  EXPECT_EQ(count_events(chain.app, "track-ending-soon"), 0u);
}

TEST(NotifyingSource, StartOfAChainWakesItsTakeOver) {
  FakeApp& app = testing::lasting_app();
  auto courier = testing::courier_for(app);
  std::atomic<int> takeovers{0};
  NotifierCells cells{std::make_shared<Locked<std::optional<SeekChannel::Sender>>>(),
                      std::make_shared<std::atomic<std::uint64_t>>(0), std::make_shared<AtomicF64>(0.0)};
  auto [sender, receiver] = SeekChannel::make();
  // The take-over callback counts and emits an event the test can wait for; two reads must run it
  // once, at the chain's start only.
  NotifyingSource<FakeInner> source(std::make_unique<FakeInner>(1000, 100, cells.frames_played), sender, cells, 0.0,
                                    true, courier->enroll([&] {
                                      takeovers.fetch_add(1);
                                      app.emit("taken-over", Json(nullptr));
                                    }));
  float out[4];
  source.read(out, 4);
  source.read(out, 4);
  ASSERT_TRUE(wait_for_events(app, "taken-over", 1));
  EXPECT_EQ(takeovers.load(), 1);
}

}  // namespace
}  // namespace calyphon::audio
