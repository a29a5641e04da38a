// The playback queue driven in-process: the test plays the render thread, pulling blocks from
// `render` in a fake device format.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "audio/output/device_queue.h"
#include "test_sources.h"

namespace calyphon::audio {
namespace {

using testing::marked;
using testing::sine;
using testing::VectorSource;

constexpr DeviceFormat kStereo48{48000, 2};
constexpr std::size_t kBlock = 256;

// Pulls `frames` frames in blocks of `block` frames.
std::vector<float> pull(DeviceQueue& queue, std::size_t frames, std::size_t block = kBlock) {
  const std::size_t ch = queue.format().channels;
  std::vector<float> out(frames * ch);
  for (std::size_t done = 0; done < frames; done += block)
    queue.render(out.data() + done * ch, std::min(block, frames - done));
  return out;
}

std::vector<float> concat(std::initializer_list<const std::vector<float>*> parts) {
  std::vector<float> all;
  for (auto* p : parts) all.insert(all.end(), p->begin(), p->end());
  return all;
}

std::unique_ptr<VectorSource> source(std::vector<float> samples, DeviceFormat f = kStereo48) {
  return std::make_unique<VectorSource>(std::move(samples), f.sample_rate, f.channels);
}

TEST(PlaybackQueue, PlaysSourcesInOrderWithNothingBetween) {
  // Lengths that end in the middle of blocks, and one shorter than a block.
  DeviceQueue queue(kStereo48, kBlock);
  auto a = marked(2 * 1001, 1.0f), b = marked(2 * 37, 2.0f), c = marked(2 * 2500, 3.0f);
  ASSERT_TRUE(queue.append(source(a)).ok());
  ASSERT_TRUE(queue.append(source(b)).ok());
  ASSERT_TRUE(queue.append(source(c)).ok());
  EXPECT_EQ(queue.len(), 3u);

  auto out = pull(queue, 1001 + 37 + 2500 + 300);
  auto expected = concat({&a, &b, &c});
  expected.resize(out.size(), 0.0f);  // then silence
  EXPECT_EQ(out, expected);
  EXPECT_EQ(queue.len(), 0u);
  EXPECT_TRUE(queue.empty());
}

TEST(PlaybackQueue, CountFallsAsEachSourceEnds) {
  DeviceQueue queue(kStereo48, kBlock);
  ASSERT_TRUE(queue.append(source(marked(2 * 100, 1.0f))).ok());
  ASSERT_TRUE(queue.append(source(marked(2 * 100, 2.0f))).ok());
  pull(queue, 150);
  EXPECT_EQ(queue.len(), 1u);
  // A source learns it has ended when a read comes back short, so the count falls one block
  // after a source whose last sample filled a block exactly.
  pull(queue, 50);
  pull(queue, 1);
  EXPECT_EQ(queue.len(), 0u);
}

TEST(PlaybackQueue, PartialLastFrameIsCompletedWithSilenceAndNextStartsOnAFrame) {
  DeviceQueue queue(kStereo48, kBlock);
  auto a = marked(5, 1.0f);  // two frames and a half
  auto b = marked(4, 2.0f);
  ASSERT_TRUE(queue.append(source(a)).ok());
  ASSERT_TRUE(queue.append(source(b)).ok());
  auto out = pull(queue, 6);
  std::vector<float> expected = {a[0], a[1], a[2], a[3], a[4], 0.0f, b[0], b[1], b[2], b[3], 0.0f, 0.0f};
  EXPECT_EQ(out, expected);
}

TEST(PlaybackQueue, PassesSamplesOfTheDeviceFormatBitForBit) {
  std::mt19937 random(7);
  std::vector<float> bits(2 * 4096);
  for (auto& s : bits) {
    // Any finite pattern, subnormals and negative zero included.
    std::uint32_t word;
    do word = static_cast<std::uint32_t>(random());
    while ((word & 0x7f800000u) == 0x7f800000u);
    std::memcpy(&s, &word, sizeof s);
  }
  DeviceQueue queue(kStereo48, kBlock);
  ASSERT_TRUE(queue.append(source(bits)).ok());
  auto out = pull(queue, 4096);
  ASSERT_EQ(out.size(), bits.size());
  EXPECT_EQ(std::memcmp(out.data(), bits.data(), bits.size() * sizeof(float)), 0);
}

TEST(PlaybackQueue, VolumeScalesEverySampleOnceItsRampIsOver) {
  for (float volume : {0.0f, 0.5f, 1.5f}) {
    DeviceQueue queue(kStereo48, kBlock);
    auto a = sine(1000 + kBlock, 2, 440, 48000);
    ASSERT_TRUE(queue.append(source(a)).ok());
    queue.set_volume(volume);
    EXPECT_EQ(queue.volume(), volume);
    auto out = pull(queue, 1000 + kBlock);
    for (std::size_t i = 2 * kBlock; i < a.size(); ++i) ASSERT_EQ(out[i], a[i] * volume) << "volume " << volume;
  }
}

TEST(PlaybackQueue, PauseFadesOutOverABlockThenPlaysSilenceWithoutReadingAndResumeFadesBackIn) {
  DeviceQueue queue(kStereo48, kBlock);
  auto a = marked(2 * 1000, 1.0f);
  auto src = source(a);
  auto probe = src->probe();
  ASSERT_TRUE(queue.append(std::move(src)).ok());
  pull(queue, 100);

  queue.pause();
  EXPECT_TRUE(queue.is_paused());
  // The sounding source plays on for one block, falling to nothing; a step would click.
  auto fading = pull(queue, kBlock);
  for (std::size_t i = 0; i < fading.size(); ++i) ASSERT_LT(fading[i], a[200 + i]) << i;
  EXPECT_LT(fading.back(), a[200 + fading.size() - 1] * 2.0f / kBlock);
  const auto reads = probe->reads.load();
  auto silent = pull(queue, 500);
  EXPECT_EQ(silent, std::vector<float>(silent.size(), 0.0f));
  EXPECT_EQ(probe->reads.load(), reads);

  // It comes back from where the fade left it, rising over one block, then plays on exactly.
  queue.play();
  const std::size_t resumed_at = 100 + kBlock, rest_frames = 1000 - resumed_at;
  auto rest = pull(queue, rest_frames);
  EXPECT_LT(rest[0], a[2 * resumed_at] * 2.0f / kBlock);
  for (std::size_t i = 0; i < 2 * kBlock; ++i) ASSERT_LE(rest[i], a[2 * resumed_at + i]) << i;
  EXPECT_EQ(std::vector<float>(rest.begin() + 2 * kBlock, rest.end()),
            std::vector<float>(a.begin() + 2 * (resumed_at + kBlock), a.end()));
}

TEST(PlaybackQueue, ASourceQueuedWhilePausedStartsUntouchedOnItsFirstSample) {
  DeviceQueue queue(kStereo48, kBlock);
  ASSERT_TRUE(queue.append(source(marked(2 * 100, 1.0f))).ok());
  pull(queue, 300);  // the source ends, and the queue plays silence
  queue.pause();
  auto b = marked(2 * 700, 2.0f);
  auto src = source(b);
  auto probe = src->probe();
  ASSERT_TRUE(queue.append(std::move(src)).ok());
  pull(queue, 300);
  EXPECT_EQ(probe->reads.load(), 0u);
  queue.play();
  EXPECT_EQ(pull(queue, 700), b);
}

// A render thread of its own, as the device would run it.
class Puller {
 public:
  explicit Puller(DeviceQueue& queue) : queue_(queue), thread_([this] { run(); }) {}
  ~Puller() {
    stop_ = true;
    thread_.join();
  }
  std::thread::id id() const { return thread_.get_id(); }

 private:
  void run() {
    std::vector<float> block(kBlock * queue_.format().channels);
    while (!stop_) {
      queue_.render(block.data(), kBlock);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  DeviceQueue& queue_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(PlaybackQueue, ClearDropsEverySourceBeforeReturningAndLeavesThePauseOn) {
  DeviceQueue queue(kStereo48, kBlock);
  std::vector<std::shared_ptr<VectorSource::Probe>> probes;
  for (float base : {1.0f, 2.0f, 3.0f}) {
    auto src = source(marked(2 * 48000 * 60, base));  // a minute each: none ends by itself
    probes.push_back(src->probe());
    ASSERT_TRUE(queue.append(std::move(src)).ok());
  }
  Puller puller(queue);
  while (probes[0]->reads.load() < 3) std::this_thread::yield();

  queue.clear();
  EXPECT_EQ(queue.len(), 0u);
  EXPECT_TRUE(queue.is_paused());
  // Released by the clearing thread, never by the render thread, and never read again.
  for (auto& p : probes) {
    EXPECT_TRUE(p->destroyed.load());
    EXPECT_NE(p->destroyed_on, puller.id());
  }

  // The queue stays usable: a new source plays once resumed.
  auto next = source(marked(2 * 10, 4.0f));
  auto next_probe = next->probe();
  ASSERT_TRUE(queue.append(std::move(next)).ok());
  queue.play();
  while (!queue.empty()) std::this_thread::yield();
  EXPECT_GT(next_probe->reads.load(), 0u);
}

TEST(PlaybackQueue, StopKeepsThePauseState) {
  DeviceQueue queue(kStereo48, kBlock);
  ASSERT_TRUE(queue.append(source(marked(2 * 48000 * 60, 1.0f))).ok());
  Puller puller(queue);
  queue.stop();
  EXPECT_TRUE(queue.empty());
  EXPECT_FALSE(queue.is_paused());
}

TEST(PlaybackQueue, ClearOfAnEmptyQueueNeedsNoRenderThread) {
  DeviceQueue queue(kStereo48, kBlock);
  queue.clear();
  EXPECT_TRUE(queue.is_paused());
  EXPECT_TRUE(queue.empty());
}

TEST(PlaybackQueue, ConvertedSourceKeepsItsLengthAndItsTailPrecedesTheNextSource) {
  struct Case {
    DeviceFormat source;
    std::size_t frames;
    std::size_t expected_frames;
  };
  const Case cases[] = {
      {{44100, 2}, 44100, 48000},                            // one second stays one second
      {{44100, 1}, 44100, 48000},                            // with the channel count changing too
      {{96000, 2}, 9600, 4800},   {{48000, 1}, 1000, 1000},  // channels only
      {{48000, 6}, 1000, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.source.sample_rate << " Hz x" << c.source.channels);
    DeviceQueue queue(kStereo48, kBlock);
    ASSERT_TRUE(queue.append(source(sine(c.frames, c.source.channels, 440, c.source.sample_rate), c.source)).ok());
    // A marker source in the device's format: where it starts is where the converted one ended.
    auto marker = marked(2 * 64, 10.0f);
    ASSERT_TRUE(queue.append(source(marker)).ok());

    auto out = pull(queue, c.expected_frames + 2000);
    std::size_t start = 0;
    while (start + 1 < out.size() / 2 && out[2 * start] != marker[0]) ++start;
    EXPECT_NEAR(static_cast<double>(start), static_cast<double>(c.expected_frames), 1.0);
    ASSERT_LE(2 * start + marker.size(), out.size());
    EXPECT_TRUE(std::equal(marker.begin(), marker.end(), out.begin() + static_cast<std::ptrdiff_t>(2 * start)));
    // The sine really came through: the converted stretch carries signal in both channels.
    float peak_left = 0, peak_right = 0;
    for (std::size_t f = 0; f < start; ++f) {
      peak_left = std::max(peak_left, std::abs(out[2 * f]));
      peak_right = std::max(peak_right, std::abs(out[2 * f + 1]));
    }
    EXPECT_GT(peak_left, 0.2f);
    EXPECT_GT(peak_right, 0.2f);
  }
}

TEST(PlaybackQueue, RefusesASourceWithoutChannelsOrRate) {
  DeviceQueue queue(kStereo48, kBlock);
  EXPECT_FALSE(queue.append(source({}, {0, 2})).ok());
  EXPECT_FALSE(queue.append(source({}, {44100, 0})).ok());
  EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace calyphon::audio
