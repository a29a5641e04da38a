// The equaliser stage on real decoded audio: pass-through when off, band gains measured on sines,
// when a changed gain is taken up, the fallback for bands above half the rate, and the clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "audio/chain_cells.h"
#include "audio/eq/eq_source.h"
#include "audio_fixtures.h"
#include "decoder_test_util.h"

namespace calyphon::test {
namespace {

using audio::EqCells;
using audio::EqSource;

std::string sine_wav(double frequency, std::uint32_t rate, std::uint16_t channels, float amplitude) {
  const std::string name = "sine-" + std::to_string(static_cast<int>(frequency)) + "-" + std::to_string(rate) + "-" +
                           std::to_string(channels) + "-" + std::to_string(amplitude) + ".wav";
  return float_wav(name, rate, channels, rate, [=](std::uint64_t frame, std::uint16_t) {
    return amplitude *
           static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(frame) / rate));
  });
}

struct Stage {
  audio::ChainCells state = audio::ChainCells::create();
  std::unique_ptr<EqSource> eq;

  // The settings apply before the stage is built, as when a command builds a chain.
  Stage(const std::string& path, bool enabled, float preamp = 1.0f, std::vector<std::pair<int, float>> gains = {}) {
    state.eq_enabled->store(enabled);
    state.preamp->store(preamp);
    for (auto [band, gain] : gains) (*state.eq_gains)[band].store(gain);
    eq = std::make_unique<EqSource>(open_source(path), EqCells::of(state));
  }
};

double rms(const std::vector<float>& samples, std::size_t first, std::size_t channel, std::size_t channels) {
  double sum = 0;
  std::size_t n = 0;
  for (std::size_t i = first + channel; i < samples.size(); i += channels, ++n) sum += double(samples[i]) * samples[i];
  return std::sqrt(sum / double(n));
}

TEST(EqSourceOff, PassesSamplesThroughBitForBitWhateverTheSettings) {
  const std::string path = sine_wav(440, 44100, 2, 0.99f);
  Stage stage(path, false, 8.0f, {{0, 10.0f}, {5, 0.0f}, {9, 10.0f}});
  auto bare = open_source(path);
  const std::vector<float> through = pull(*stage.eq);
  const std::vector<float> direct = pull(*bare);
  ASSERT_EQ(through.size(), direct.size());
  EXPECT_EQ(std::memcmp(through.data(), direct.data(), direct.size() * sizeof(float)), 0);
  EXPECT_EQ(stage.state.frames_played->load(), (direct.size() / 1024) * 512);
}

TEST(EqSourceOn, FlatSettingsLeaveQuietSamplesAndSoftClipLoudOnes) {
  const std::string path = float_wav("steps.wav", 44100, 1, 4096, [](std::uint64_t frame, std::uint16_t) {
    return frame == 3000 ? 1.0f : 0.3f * static_cast<float>(std::sin(double(frame) * 0.05));
  });
  Stage stage(path, true);
  auto bare = open_source(path);
  const std::vector<float> through = pull(*stage.eq);
  const std::vector<float> direct = pull(*bare);
  ASSERT_EQ(through.size(), 4096u);
  for (std::size_t i = 0; i < 2990; ++i) ASSERT_NEAR(through[i], direct[i], 2e-6f) << i;
  EXPECT_NEAR(through[3000], 0.976f, 1e-3f);
}

struct BandCase {
  const char* name;
  std::vector<std::pair<int, float>> gains;
  float preamp;
  double frequency;
  std::uint32_t rate;
  std::uint16_t channels;
  // Expected output/input amplitude ratio, per channel up to the fourth.
  std::vector<double> ratio;
};

class EqSourceBands : public ::testing::TestWithParam<BandCase> {};

// A peak reaches its linear gain at its centre; a shelf reaches the square root of it at its
// corner. Only channels 0 and 1 are filtered; the others get the preamplifier alone.
TEST_P(EqSourceBands, GainMeasuredOnASineMatchesTheDesign) {
  const BandCase& c = GetParam();
  Stage stage(sine_wav(c.frequency, c.rate, c.channels, 0.25f), true, c.preamp, c.gains);
  const std::vector<float> out = pull(*stage.eq);
  const double input_rms = 0.25 / std::sqrt(2.0);
  for (std::size_t ch = 0; ch < c.ratio.size(); ++ch) {
    const double measured = rms(out, out.size() / 2, ch, c.channels) / input_rms;
    // 32-bit float sections bottom out near -95 dB, so a -200 dB cut only has to reach -80 dB.
    EXPECT_NEAR(measured, c.ratio[ch], std::max(0.01 * c.ratio[ch], 1e-4)) << c.name << " channel " << ch;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bands, EqSourceBands,
    ::testing::Values(BandCase{"Peak1kBoost", {{5, 2.0f}}, 1.0f, 1000, 44100, 2, {2.0, 2.0}},
                      BandCase{"Peak250Cut", {{3, 0.5f}}, 1.0f, 250, 48000, 2, {0.5, 0.5}},
                      BandCase{"LowShelfCorner", {{0, 3.0f}}, 1.0f, 32, 44100, 1, {std::sqrt(3.0)}},
                      BandCase{"HighShelfCorner", {{9, 0.25f}}, 1.0f, 16000, 48000, 2, {0.5, 0.5}},
                      BandCase{"ZeroGainIsMinus200dB", {{5, 0.0f}}, 1.0f, 1000, 44100, 1, {0.0}},
                      BandCase{"Preamp", {}, 0.5f, 1000, 44100, 2, {0.5, 0.5}},
                      BandCase{
                          "SixChannelsOnlyFirstTwoFiltered", {{5, 2.0f}}, 0.5f, 1000, 48000, 6, {1.0, 1.0, 0.5, 0.5}}),
    [](const auto& test) { return std::string(test.param.name); });

// Two stages over the same file, one whose band 5 gain is changed after the first pull.
std::pair<std::vector<float>, std::vector<float>> with_gain_change(float new_gain) {
  const std::string path = sine_wav(1000, 44100, 2, 0.25f);
  Stage reference(path, true);
  Stage changed(path, true);
  std::vector<float> a = pull(*reference.eq, 4096);
  std::vector<float> b = pull(*changed.eq, 1);
  (*changed.state.eq_gains)[5].store(new_gain);
  for (float x : pull(*changed.eq, 4095)) b.push_back(x);
  return {a, b};
}

TEST(EqSourceRedesign, IgnoresAGainThatMovedByAtMostOneTenThousandth) {
  auto [reference, changed] = with_gain_change(1.00005f);
  EXPECT_EQ(reference, changed);
}

TEST(EqSourceRedesign, TakesUpALargerChangeAtTheNextPoll) {
  auto [reference, changed] = with_gain_change(1.001f);
  EXPECT_TRUE(std::equal(reference.begin(), reference.begin() + 1023, changed.begin()))
      << "changed before the poll at sample 1024";
  EXPECT_FALSE(std::equal(reference.begin() + 1023, reference.end(), changed.begin() + 1023));
}

TEST(EqSourceRedesign, ABandAboveHalfTheRateStaysFlat) {
  const std::string path = sine_wav(9000, 22050, 2, 0.25f);
  Stage flat(path, true);
  Stage boosted(path, true, 1.0f, {{9, 4.0f}});
  std::vector<float> b = pull(*boosted.eq, 1);
  (*boosted.state.eq_gains)[9].store(8.0f);
  for (float x : pull(*boosted.eq)) b.push_back(x);
  EXPECT_EQ(pull(*flat.eq), b);
}

struct ClockCase {
  std::uint16_t channels;
  std::uint32_t rate;
  std::uint64_t frames_per_poll;
};

class EqSourceClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(EqSourceClock, AdvancesFramesAndPositionEvery1024Samples) {
  const ClockCase& c = GetParam();
  Stage stage(sine_wav(440, c.rate, c.channels, 0.1f), false);
  pull(*stage.eq, 1023);
  EXPECT_EQ(stage.state.frames_played->load(), 0u);
  pull(*stage.eq, 1);
  EXPECT_EQ(stage.state.frames_played->load(), c.frames_per_poll);
  EXPECT_EQ(stage.state.position_secs->load(), double(c.frames_per_poll) / c.rate);

  // A command may reset the count at any time; the next poll adds to whatever it holds.
  stage.state.frames_played->store(1000);
  pull(*stage.eq, 1024);
  EXPECT_EQ(stage.state.frames_played->load(), 1000 + c.frames_per_poll);
  EXPECT_EQ(stage.state.position_secs->load(), double(1000 + c.frames_per_poll) / c.rate);
}

INSTANTIATE_TEST_SUITE_P(Layouts, EqSourceClock,
                         ::testing::Values(ClockCase{2, 44100, 512}, ClockCase{1, 48000, 1024},
                                           ClockCase{6, 48000, 170}));

}  // namespace
}  // namespace calyphon::test
