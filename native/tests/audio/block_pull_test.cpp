// The chain pulled a block at a time gives the very samples, frame count and position that
// pulling it one sample at a time gives: lossless and lossy files, start and end times, seeks
// sent mid-frame and on boundaries, the equaliser switched and its settings changed mid-stream.

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "audio/chain_cells.h"
#include "audio/eq/eq_source.h"
#include "audio/notifier/event_courier.h"
#include "audio/notifier/notifying_source.h"
#include "audio_fixtures.h"
#include "decoder_test_util.h"

namespace calyphon::test {
namespace {

using audio::EqCells;
using audio::EqSource;

struct Chain {
  audio::ChainCells state = audio::ChainCells::create();
  audio::SeekChannel::Sender sender;
  std::unique_ptr<EqSource> eq;
};

// Something done from outside, on a command's thread, just before sample `at` is pulled.
struct Event {
  std::size_t at;
  std::function<void(Chain&)> act;
};

void set_gain(Chain& c, std::size_t band, float gain) { (*c.state.eq_gains)[band].store(gain); }

const std::vector<Event>& script() {
  static const std::vector<Event> events = {
      {5001, [](Chain& c) { set_gain(c, 0, 2.0f), set_gain(c, 3, 0.5f), set_gain(c, 9, 1.8f); }},
      {30001, [](Chain& c) { c.sender.send(2.5); }},  // inside a frame of every layout here
      {60000, [](Chain& c) { c.state.eq_enabled->store(false); }},
      {90000, [](Chain& c) { c.state.eq_enabled->store(true), c.state.preamp->store(1.6f); }},
      {120003, [](Chain& c) { c.sender.send(0.5); }},
      {150000, [](Chain& c) { set_gain(c, 5, 3.0f), set_gain(c, 0, 1.0f); }},
  };
  return events;
}

Chain build(const std::string& path, std::optional<double> start, std::optional<double> end) {
  auto decoder = open_source(path, start, end);
  auto [sender, receiver] = audio::SeekChannel::make();
  decoder->set_seek_receiver(std::move(receiver));
  Chain c{audio::ChainCells::create(), sender, nullptr};
  c.state.eq_enabled->store(true);
  set_gain(c, 1, 1.3f);
  set_gain(c, 7, 0.6f);
  c.eq = std::make_unique<EqSource>(std::move(decoder), EqCells::of(c.state));
  return c;
}

struct Trace {
  std::vector<float> samples;
  // frames_played and position_secs at every event and at the end.
  std::vector<std::pair<std::uint64_t, double>> clock;
};

void note_clock(Trace& t, const Chain& c) {
  t.clock.emplace_back(c.state.frames_played->load(), c.state.position_secs->load());
}

// `pull(chain, out, count)` hands out up to `count` samples, fewer at the end.
template <class Pull>
Trace run(Chain& c, std::size_t block, Pull pull) {
  Trace t;
  std::size_t next_event = 0;
  for (;;) {
    const auto& events = script();
    while (next_event < events.size() && events[next_event].at == t.samples.size()) {
      events[next_event++].act(c);
      note_clock(t, c);
    }
    std::size_t want = block;
    if (next_event < events.size()) want = std::min(want, events[next_event].at - t.samples.size());
    const std::size_t before = t.samples.size();
    t.samples.resize(before + want);
    const std::size_t got = pull(t.samples.data() + before, want);
    t.samples.resize(before + got);
    if (got < want) break;
  }
  note_clock(t, c);
  return t;
}

Trace sample_by_sample(const std::string& path, std::optional<double> start, std::optional<double> end) {
  Chain c = build(path, start, end);
  return run(c, 1, [&](float* out, std::size_t) {
    const std::optional<float> sample = c.eq->next();
    if (sample) *out = *sample;
    return sample ? std::size_t{1} : std::size_t{0};
  });
}

// Through the whole chain as the playback queue reads it; the duration is long enough that the
// notifier's near-end test is still live for a good part of the pull.
Trace in_blocks(const std::string& path, std::optional<double> start, std::optional<double> end, std::size_t block) {
  Chain c = build(path, start, end);
  // Nobody listens: the chain's news only has to go somewhere while it is pulled.
  struct Deaf final : audio::EngineListener {
    void track_ending_soon() override {}
    void track_finished() override {}
    void time_update(double) override {}
    void playback_status(const audio::PlaybackStatus&) override {}
  };
  auto courier = audio::EventCourier::start(std::make_shared<Deaf>());
  if (!courier) throw std::runtime_error(courier.error());
  audio::NotifyingSource<EqSource> chain(std::move(c.eq), c.sender,
                                         {c.state.seek_sender, c.state.frames_played, c.state.position_secs}, 8.0,
                                         false, courier.value()->enroll(nullptr));
  return run(c, block, [&](float* out, std::size_t count) { return chain.read(out, count); });
}

struct Case {
  const char* file;
  const char* args;
  std::optional<double> start, end;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.file; }

const std::string kTones =
    "-f lavfi -i \"aevalsrc=0.7*sin(2*PI*440*t)+0.25*sin(2*PI*3100*t)|0.8*sin(2*PI*660*t):s=44100:d=6\" ";

class BlockPull : public ::testing::TestWithParam<Case> {};

TEST_P(BlockPull, GivesWhatSampleBySamplePullingGives) {
  const Case& c = GetParam();
  const std::string path = ffmpeg_fixture(c.file, kTones + c.args);
  const Trace reference = sample_by_sample(path, c.start, c.end);
  ASSERT_GT(reference.samples.size(), script().back().at) << "the file ends before the last event";
  for (std::size_t block : {1, 7, 1024, 4096}) {
    SCOPED_TRACE("block of " + std::to_string(block));
    const Trace blocks = in_blocks(path, c.start, c.end, block);
    ASSERT_EQ(blocks.samples.size(), reference.samples.size());
    EXPECT_EQ(std::memcmp(blocks.samples.data(), reference.samples.data(), reference.samples.size() * sizeof(float)),
              0);
    EXPECT_EQ(blocks.clock, reference.clock);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BlockPull,
    ::testing::Values(Case{"block-stereo.flac", "-c:a flac", {}, {}},
                      Case{"block-stereo-cut.flac", "-c:a flac", 1.0, 5.5},
                      Case{"block-stereo.mp3", "-c:a libmp3lame -b:a 192k", {}, {}},
                      Case{"block-stereo-cut.mp3", "-c:a libmp3lame -b:a 192k", 0.5, 5.5},
                      Case{"block-mono.mp3", "-ac 1 -c:a libmp3lame -b:a 128k", 0.2, {}},
                      Case{"block-six.flac", "-af \"pan=5.1|c0=c0|c1=c1|c2=c0|c3=c1|c4=c0|c5=c1\" -c:a flac", {}, 5.0}),
    [](const auto& param_info) {
      std::string name = param_info.param.file;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace
}  // namespace calyphon::test
