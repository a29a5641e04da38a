// What the listener hears between and around the commands, through the real queue: volume and
// equaliser changes without clicks, an equaliser that stays stable at every rate and recovers
// from a runaway, and a seek refused as soon as the last track has ended.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio_fixtures.h"
#include "commands/playback/playback_commands.h"
#include "pulled_queue.h"
#include "test_sources.h"
#include "wav_file.h"

namespace calyphon::commands {
namespace {

using testing::PulledQueue;
using testing::TempDir;

// The largest step between neighbouring frames of one channel.
float largest_step(const std::vector<float>& samples, std::size_t channels) {
  float largest = 0;
  for (std::size_t i = channels; i < samples.size(); ++i)
    largest = std::max(largest, std::fabs(samples[i] - samples[i - channels]));
  return largest;
}

std::string wav(const TempDir& dir, const std::string& name, std::uint32_t rate, const std::vector<float>& samples) {
  testing::write_float_wav(dir / name, rate, 2, samples);
  return (dir / name).string();
}

TEST(CleanOutput, AVolumeChangeRampsOverOneBlockAndThenIsExact) {
  TempDir dir;
  constexpr std::size_t kBlock = 1024;
  PulledQueue device({48000, 2}, kBlock);
  const std::vector<float> level(2 * 48000, 0.5f);
  ASSERT_TRUE(play_track(device.state, {wav(dir, "dc.wav", 48000, level)}).ok());

  std::vector<float> played = device.render_blocks(2, kBlock);
  set_volume(device.state, 0.05f);
  const std::vector<float> quiet = device.render_blocks(3, kBlock);
  set_volume(device.state, 1.0f);
  const std::vector<float> loud = device.render_blocks(3, kBlock);
  played.insert(played.end(), quiet.begin(), quiet.end());
  played.insert(played.end(), loud.begin(), loud.end());

  // A step of 0.95 × 0.5 spread evenly over one block, give or take rounding.
  EXPECT_LE(largest_step(played, 2), 0.95f * 0.5f / kBlock * 1.01f);
  for (std::size_t i = 2 * kBlock; i < quiet.size(); ++i) ASSERT_EQ(quiet[i], 0.5f * 0.05f) << i;
  for (std::size_t i = 2 * kBlock; i < loud.size(); ++i) ASSERT_EQ(loud[i], 0.5f) << i;
}

TEST(CleanOutput, PauseAndResumeFadeOverOneBlockAndKeepThePosition) {
  TempDir dir;
  constexpr std::size_t kBlock = 1024;
  PulledQueue device({48000, 2}, kBlock);
  const std::vector<float> tone = testing::sine(48000 * 2, 2, 100, 48000, 0.5f);
  ASSERT_TRUE(play_track(device.state, {wav(dir, "tone.wav", 48000, tone)}).ok());

  // Paused where the tone is near its peak, resumed a while later.
  std::vector<float> played = device.render_blocks(2, kBlock);
  set_playback_state(device.state, false);
  const std::vector<float> fading = device.render_blocks(1, kBlock);
  const double paused_at = get_audio_time(device.state);
  const std::vector<float> paused = device.render_blocks(3, kBlock);
  EXPECT_EQ(get_audio_time(device.state), paused_at);  // nothing is read while paused
  set_playback_state(device.state, true);
  const std::vector<float> resumed = device.render_blocks(3, kBlock);
  for (auto* part : {&fading, &paused, &resumed}) played.insert(played.end(), part->begin(), part->end());

  EXPECT_EQ(paused, std::vector<float>(paused.size(), 0.0f));
  // The tone's own largest step is about 0.0065; a step to silence and back would be near 0.5.
  EXPECT_LE(largest_step(played, 2), largest_step(tone, 2) * 1.2f);
  // After the fade-in the tone goes on exactly where the fade-out left it.
  const std::size_t heard = 3 * kBlock * 2;
  for (std::size_t i = kBlock * 2; i < resumed.size(); ++i) ASSERT_EQ(resumed[i], tone[heard + i]) << i;
}

TEST(CleanOutput, SwitchingTheEqualiserCrossFadesAndOffStaysUntouched) {
  TempDir dir;
  const std::vector<float> tone = testing::sine(48000, 2, 100, 48000, 0.2f);
  PulledQueue device({48000, 2});
  update_eq(device.state, 2, 4.0f);  // 125 Hz at +12 dB: the tone comes out about three times louder
  ASSERT_TRUE(play_track(device.state, {wav(dir, "tone.wav", 48000, tone)}).ok());

  std::vector<float> played = device.pull(9600);
  toggle_eq(device.state, true);
  for (float x : device.pull(9600)) played.push_back(x);
  toggle_eq(device.state, false);
  for (float x : device.pull(9600)) played.push_back(x);

  // The steepest the boosted 100 Hz tone gets on its own, with room to spare, but far below the
  // jump of a hard switch (about 0.4 here).
  const float steady = 2 * std::numbers::pi_v<float> * 100 / 48000 * 0.2f * 4.0f;
  EXPECT_LT(largest_step(played, 2), steady) << "a jump at a switch";
  // Switched off again, once the cross-fade is over, the samples are the file's own.
  const std::size_t settled = 2 * (9600 + 9600 + 2048);
  ASSERT_EQ(played.size(), 2u * 28800u);
  EXPECT_EQ(std::memcmp(played.data() + settled, tone.data() + settled, (played.size() - settled) * sizeof(float)), 0);
}

// A volume set while nothing sounds is the level the next sound starts at: the first track at
// the page's volume, a muted player silent, a volume changed during a pause heard as set on resume.
TEST(CleanOutput, AVolumeSetWhileNothingSoundsHoldsFromTheFirstSampleThatSounds) {
  TempDir dir;
  constexpr std::size_t kBlock = 1024;
  const std::vector<float> tone = testing::sine(48000, 2, 100, 48000, 0.5f);
  const std::string path = wav(dir, "tone.wav", 48000, tone);
  const std::string short_path = wav(dir, "short.wav", 48000, std::vector<float>(tone.begin(), tone.begin() + 6000));
  enum class Silence { NothingPlayedYet, TrackEnded, Paused };
  for (Silence silence : {Silence::NothingPlayedYet, Silence::TrackEnded, Silence::Paused}) {
    for (float volume : {0.7f, 0.0f}) {
      const char* const names[] = {"nothing played yet", "the track ended", "paused"};
      SCOPED_TRACE(std::string(names[static_cast<int>(silence)]) + ", volume " + std::to_string(volume));
      PulledQueue device({48000, 2}, kBlock);
      std::size_t from = 0;  // the frame of the tone that sounds first after the change
      if (silence == Silence::TrackEnded) {
        ASSERT_TRUE(play_track(device.state, {short_path}).ok());
        device.render_blocks(4, kBlock);
      } else if (silence == Silence::Paused) {
        ASSERT_TRUE(play_track(device.state, {path}).ok());
        device.render_blocks(2, kBlock);
        set_playback_state(device.state, false);
        device.render_blocks(3, kBlock);  // one block fading out, then silence
        from = 3 * kBlock;
      }
      set_volume(device.state, volume);
      device.render_blocks(1, kBlock);
      if (silence == Silence::Paused)
        set_playback_state(device.state, true);
      else
        ASSERT_TRUE(play_track(device.state, {path}).ok());
      const std::vector<float> heard = device.render_blocks(4, kBlock);

      // A resumed pause fades its source back in over one block; anything else starts at once.
      const std::size_t fade = silence == Silence::Paused ? 2 * kBlock : 0;
      const float* source = tone.data() + 2 * from;
      float louder = 0;
      std::size_t off_level = 0;
      for (std::size_t i = 0; i < heard.size(); ++i) {
        louder = std::max(louder, std::fabs(heard[i]) - std::fabs(source[i] * volume));
        if (i >= fade && heard[i] != source[i] * volume) ++off_level;
      }
      EXPECT_EQ(louder, 0.0f) << "louder than the volume by up to this";
      EXPECT_EQ(off_level, 0u) << "samples not at the volume";
      EXPECT_LE(largest_step(heard, 2), largest_step(tone, 2) * volume * (fade ? 1.2f : 1.0f));
    }
  }
}

// The preamplifier moves the level over a few milliseconds as the volume does, whether it
// changes alone or with the switch: the largest step stays near the tone's own at the louder
// setting, where a change at one sample jumps by up to 0.75 of the tone's amplitude.
TEST(CleanOutput, APreampChangeAndASwitchAwayFromAPreampOfOneRamp) {
  TempDir dir;
  const std::vector<float> tone = testing::sine(48000, 2, 200, 48000, 0.5f);
  const std::string path = wav(dir, "tone.wav", 48000, tone);
  struct Setting {
    bool on;
    float preamp;
    float gain() const { return on ? preamp : 1.0f; }  // flat bands: the preamplifier alone
  };
  const std::pair<Setting, Setting> changes[] = {
      {{true, 0.25f}, {true, 1.0f}},   {{true, 1.0f}, {true, 0.25f}},  {{false, 0.25f}, {true, 0.25f}},
      {{true, 0.25f}, {false, 0.25f}}, {{true, 0.25f}, {false, 1.0f}}, {{false, 1.0f}, {true, 0.25f}},
  };
  for (auto [before, after] : changes) {
    SCOPED_TRACE(std::string(before.on ? "on" : "off") + " at " + std::to_string(before.preamp) + " to " +
                 (after.on ? "on" : "off") + " at " + std::to_string(after.preamp));
    PulledQueue device({48000, 2});
    toggle_eq(device.state, before.on);
    set_preamp(device.state, before.preamp);
    ASSERT_TRUE(play_track(device.state, {path}).ok());
    std::vector<float> played = device.pull(9600);
    toggle_eq(device.state, after.on);
    set_preamp(device.state, after.preamp);
    for (float x : device.pull(9600)) played.push_back(x);
    ASSERT_EQ(played.size(), 2u * 19200u);

    EXPECT_LE(largest_step(played, 2), largest_step(tone, 2) * std::max(before.gain(), after.gain()) * 1.15f);
    // A while after the change, the level is the new setting's.
    float off_level = 0;
    for (std::size_t i = 2 * 14400; i < played.size(); ++i)
      off_level = std::max(off_level, std::fabs(played[i] - tone[i] * after.gain()));
    EXPECT_LT(off_level, 1e-5f);
  }
}

// Whatever the device's rate, what reaches it stays within full scale: a soft-clipped signal
// that the device's rate conversion carries past it, and a volume above 1, are held inside. The
// limit makes no step steeper than the signal's own as it would reach the device unlimited (the
// equaliser's output, converted by FFmpeg's own program and scaled by the volume).
TEST(CleanOutput, NothingLeavesFullScaleAtAnyDeviceRate) {
  TempDir dir;
  std::vector<float> tone = testing::sine(48000, 2, 1000, 48000, 0.5f);
  const std::vector<float> treble = testing::sine(48000, 2, 5000, 48000, 0.2f);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] += treble[i];
  const std::string path = wav(dir, "tone.wav", 48000, tone);
  struct Setting {
    const char* name;
    std::vector<std::pair<std::size_t, float>> gains;  // with the equaliser on; none: off
    float volume;
  };
  std::vector<std::pair<std::size_t, float>> every_band;
  for (std::size_t band = 0; band < audio::kEqBands; ++band) every_band.emplace_back(band, 3.98f);  // +12 dB
  const Setting settings[] = {
      {"every band +12 dB", every_band, 1.0f},
      {"one band at 1e6", {{5, 1e6f}}, 1.0f},
      {"equaliser off, volume 1.6", {}, 1.6f},
  };
  auto play = [&](const Setting& setting, std::uint32_t rate, float volume) {
    PulledQueue device({rate, 2});
    toggle_eq(device.state, !setting.gains.empty());
    for (auto [band, gain] : setting.gains) update_eq(device.state, band, gain);
    set_volume(device.state, volume);
    EXPECT_TRUE(play_track(device.state, {path}).ok());
    return device.pull_all();
  };
  for (const Setting& setting : settings) {
    // At the file's rate and volume 1: the equaliser's output, within full scale as it leaves it.
    const std::vector<float> equalised = play(setting, 48000, 1.0f);
    const std::string equalised_path = wav(dir, "equalised.wav", 48000, equalised);
    for (std::uint32_t rate : {48000u, 32000u, 44100u, 96000u}) {
      SCOPED_TRACE(std::string(setting.name) + " at " + std::to_string(rate) + " Hz");
      std::vector<float> unlimited =
          rate == 48000 ? equalised : test::what_ffmpeg_makes_of(equalised_path, "-ar " + std::to_string(rate));
      for (float& x : unlimited) x *= setting.volume;
      const std::vector<float> played = play(setting, rate, setting.volume);
      ASSERT_GT(played.size(), 2u * rate - 200);

      float peak = 0;
      for (float x : played) peak = std::isfinite(x) ? std::max(peak, std::fabs(x)) : INFINITY;
      EXPECT_LE(peak, 1.0f);
      EXPECT_LE(largest_step(played, 2), largest_step(unlimited, 2) * 1.01f);
    }
  }
}

// A band at half the sample rate and above is no filter at all: the output stays the tone it was.
TEST(CleanOutput, TheEqualiserIsStableWhereABandMeetsHalfTheRate) {
  TempDir dir;
  struct Case {
    std::uint32_t rate;
    std::size_t band;  // the band at rate / 2
  };
  for (Case c : {Case{8000, 7}, Case{16000, 8}, Case{32000, 9}}) {
    for (float gain : {1.122f, 0.891f}) {  // ±1 dB
      SCOPED_TRACE(std::to_string(c.rate) + " Hz, band gain " + std::to_string(gain));
      PulledQueue device({c.rate, 2});
      toggle_eq(device.state, true);
      update_eq(device.state, c.band, gain);
      // Noise, which has the content at half the rate that a runaway section feeds on.
      std::vector<float> noise(2 * 4 * c.rate);
      std::uint32_t seed = 12345;
      for (float& x : noise)
        x = static_cast<float>((seed = seed * 1664525u + 1013904223u) >> 8) / 16777216.0f * 0.2f - 0.1f;
      ASSERT_TRUE(play_track(device.state, {wav(dir, "noise.wav", c.rate, noise)}).ok());
      const std::vector<float> played = device.pull_all();
      ASSERT_EQ(played.size(), noise.size());
      float largest = 0;
      for (float x : played) largest = std::isfinite(x) ? std::max(largest, std::fabs(x)) : INFINITY;
      EXPECT_LT(largest, 0.2f);
    }
  }
}

TEST(CleanOutput, AnEqualiserThatRanAwayRecoversWhenItsGainIsSane) {
  TempDir dir;
  const std::vector<float> tone = testing::sine(3 * 48000, 2, 1000, 48000, 0.25f);
  PulledQueue device({48000, 2});
  toggle_eq(device.state, true);
  // Finite gains, but no filter state survives ten of them in a row.
  for (std::size_t band = 0; band < audio::kEqBands; ++band) update_eq(device.state, band, 3.0e38f);
  ASSERT_TRUE(play_track(device.state, {wav(dir, "tone.wav", 48000, tone)}).ok());
  device.pull(4800);
  for (std::size_t band = 0; band < audio::kEqBands; ++band) update_eq(device.state, band, 1.0f);
  // The sections whose state overflowed start again from rest; those left merely huge take a
  // while to decay (the 32 Hz shelf most).
  device.pull(48000);
  const std::vector<float> after = device.pull(4800);
  ASSERT_EQ(after.size(), 9600u);
  for (std::size_t i = 0; i < after.size(); ++i) ASSERT_NEAR(after[i], tone[2 * (4800 + 48000) + i], 1e-3f) << i;
}

TEST(CleanOutput, ASeekRightAfterTheLastTrackEndedCannotBeDone) {
  TempDir dir;
  PulledQueue device({48000, 2});
  const std::vector<float> short_tone = testing::sine(4800, 2, 440, 48000);
  ASSERT_TRUE(play_track(device.state, {wav(dir, "short.wav", 48000, short_tone)}).ok());
  // Rendered as the device does, with no control call between: the ended chain is not freed yet.
  std::vector<float> block(2 * 1024);
  std::size_t played = 0;
  for (std::size_t got; (got = device.queue->render(block.data(), 1024)) > 0;) played += got;
  ASSERT_EQ(played, 4800u);
  auto seek = seek_track(device.state, 0.01);
  ASSERT_FALSE(seek.ok());
  EXPECT_EQ(seek.error(), "Cannot seek right now");
}

}  // namespace
}  // namespace calyphon::commands
