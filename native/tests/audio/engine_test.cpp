// The engine driven directly, against a fake queue whose chains the test pulls itself, as the
// render thread would, with a listener that writes down what it hears in order.

#include "audio/engine/engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/engine/chain.h"
#include "audio/frame_count.h"
#include "support/fake_queue.h"
#include "wav_file.h"

namespace calyphon::audio {
namespace {

using testing::FakeQueue;
using testing::TempDir;

// What the engine said, one line each: "ending-soon", "finished", "status <empty> <paused>". The
// position reports are not written down: the tests here never run the status thread.
class RecordingListener final : public EngineListener {
 public:
  void track_ending_soon() override { note("ending-soon"); }
  void track_finished() override {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !hold_finished_; });
    heard_.push_back("finished");
    changed_.notify_all();
  }
  void time_update(double) override {}
  void playback_status(const PlaybackStatus& status) override {
    note(std::string("status ") + (status.is_empty ? "empty" : "queued") + (status.is_paused ? " paused" : " playing"));
  }

  // While held, a "track-finished" waits on the delivery thread, and everything after it with it.
  void hold_finished(bool hold) {
    std::lock_guard lock(mutex_);
    hold_finished_ = hold;
    changed_.notify_all();
  }
  // What was heard once `count` lines have come; gives up after 10 s, which only a broken
  // engine takes, and answers what came by then.
  std::vector<std::string> heard(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::seconds(10), [&] { return heard_.size() >= count; });
    return heard_;
  }

 private:
  void note(std::string line) {
    std::lock_guard lock(mutex_);
    heard_.push_back(std::move(line));
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> heard_;
  bool hold_finished_ = false;
};

struct Rig {
  TempDir dir;
  std::shared_ptr<FakeQueue> queue = std::make_shared<FakeQueue>();
  std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
  Engine engine{queue, listener};

  // A mono float WAV of `seconds` seconds at `rate`: every track here is short enough to be near
  // its end at its first sample.
  TrackRequest wav(const std::string& name, double seconds, std::uint32_t rate = 8000) {
    auto path = dir / name;
    testing::write_float_wav(path, rate, 1, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.25f));
    return {path.string(), std::nullopt, std::nullopt};
  }
  // Pulls queued chain `index` as the render thread would: its first sample only, or to its end.
  void pull_first_sample(std::size_t index) {
    float sample;
    queue->sources.at(index)->read(&sample, 1);
  }
  void pull_to_end(std::size_t index) {
    std::vector<float> out(4096);
    while (queue->sources.at(index)->read(out.data(), out.size()) == out.size()) {
    }
  }
};

TEST(Engine, ReportsOpeningPrequeueingAndTheChainsNewsInTheOrderTheyHappened) {
  Rig r;
  const TrackRequest a = r.wav("a.wav", 1.0), b = r.wav("b.wav", 1.0, 16000);
  ASSERT_TRUE(r.engine.open(a, false).ok());
  ASSERT_TRUE(r.engine.enqueue(b).ok());  // reports nothing
  r.pull_to_end(0);
  r.pull_first_sample(1);  // b follows a and takes over
  EXPECT_EQ(r.listener->heard(4),
            (std::vector<std::string>{"status queued playing", "ending-soon", "finished", "ending-soon"}));

  // b's take-over ran before its news was delivered: seeks now reach b and count at b's rate.
  EXPECT_EQ(r.engine.current_track()->path, b.path);
  EXPECT_EQ(r.engine.sample_rate(), 16000u);
  ASSERT_TRUE(r.engine.seek(0.5).ok());
  EXPECT_EQ(r.engine.cells().frames_played->load(), 8000u);
  EXPECT_EQ(r.listener->heard(5).back(), "status queued playing");
}

TEST(Engine, AChainThatTakesOverAfterANewerOpenDoesNotRecordItself) {
  Rig r;
  const TrackRequest a = r.wav("a.wav", 1.0), b = r.wav("b.wav", 1.0, 16000), c = r.wav("c.wav", 1.0, 11025);
  ASSERT_TRUE(r.engine.open(a, false).ok());
  ASSERT_TRUE(r.engine.enqueue(b).ok());
  // a's end is held on the delivery thread, so b's start waits behind it while c is opened.
  r.listener->hold_finished(true);
  r.pull_to_end(0);
  ASSERT_EQ(r.listener->heard(2).size(), 2u);  // a's near end, before c's status
  r.pull_first_sample(1);
  ASSERT_TRUE(r.engine.open(c, true).ok());
  r.listener->hold_finished(false);
  // b's near-end news, posted before c cleared it away, comes after b's take-over.
  EXPECT_EQ(r.listener->heard(5), (std::vector<std::string>{"status queued playing", "ending-soon",
                                                            "status queued paused", "finished", "ending-soon"}));
  EXPECT_EQ(r.engine.current_track()->path, c.path);
  EXPECT_EQ(r.engine.sample_rate(), 11025u);
}

TEST(Chain, DurationRuleNeverGivesANegativeDuration) {
  Rig r;
  const std::string path = r.wav("ten.wav", 10.0).path;
  struct Case {
    std::optional<double> start, end;
    double duration;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, 10.0},  // the container's frame count
      {3.0, std::nullopt, 10.0},           // the whole file's length, start not subtracted
      {std::nullopt, 4.0, 4.0},           {2.0, 6.5, 4.5}, {6.0, 2.0, 0.0},  // end before start: no duration
  };
  for (const auto& c : cases) {
    auto decoder = DecoderSource::open(path, c.start, c.end);
    ASSERT_TRUE(decoder.ok()) << decoder.error();
    EXPECT_DOUBLE_EQ(chain_duration_secs(*decoder.value()), c.duration);
  }
}

TEST(Chain, FramesAtTruncatesAndStaysInRange) {
  EXPECT_EQ(frames_at(44100, 1.5), 66150u);
  EXPECT_EQ(frames_at(44100, 0.99999), 44099u);
  EXPECT_EQ(frames_at(44100, -3.0), 0u);
  EXPECT_EQ(frames_at(44100, std::nan("")), 0u);
  EXPECT_EQ(frames_at(44100, 1e300), std::numeric_limits<std::uint64_t>::max());
}

}  // namespace
}  // namespace calyphon::audio
