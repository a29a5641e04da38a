// The cookbook sections and the soft clip, against their definitions evaluated independently in
// double precision.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "audio/eq/eq_bands.h"
#include "audio/eq/filter_design.h"
#include "audio/soft_clip.h"

namespace calyphon::test {
namespace {

using audio::SectionKind;

// |H(e^jw)| of a section given by its normalised coefficients.
double magnitude(const audio::SectionCoefficients& c, double frequency, double rate) {
  const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * frequency / rate);
  const std::complex<double> z2 = z1 * z1;
  const double b0 = c.b0, b1 = c.b1, b2 = c.b2, a1 = c.a1, a2 = c.a2;
  return std::abs((b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2));
}

struct SectionCase {
  SectionKind kind;
  float f0, gain_db;
  double probe_hz;
  double expected_db;
};

// Textbook properties of the cookbook sections: a peak reaches its gain at f0; a shelf reaches
// it far on its own side and half of it at f0, and stays flat on the other side.
TEST(FilterDesign, SectionsHaveTheCookbookResponse) {
  const SectionCase cases[] = {
      {SectionKind::Peaking, 1000, 6, 1000, 6},    {SectionKind::Peaking, 1000, -12, 1000, -12},
      {SectionKind::Peaking, 64, 3, 64, 3},        {SectionKind::Peaking, 1000, 6, 20000, 0},
      {SectionKind::LowShelf, 32, 9, 32, 4.5},     {SectionKind::LowShelf, 32, 9, 2, 9},
      {SectionKind::LowShelf, 32, 9, 5000, 0},     {SectionKind::HighShelf, 16000, -6, 16000, -3},
      {SectionKind::HighShelf, 16000, -6, 200, 0}, {SectionKind::Peaking, 1000, -200, 1000, -200},
  };
  for (const SectionCase& c : cases) {
    auto coefficients = audio::design_section(c.kind, c.f0, 48000.0f, 1.41f, c.gain_db);
    ASSERT_TRUE(coefficients);
    const double db = 20.0 * std::log10(magnitude(*coefficients, c.probe_hz, 48000.0));
    EXPECT_NEAR(db, c.expected_db, c.expected_db == -200 ? 2.0 : 0.05)
        << static_cast<int>(c.kind) << " " << c.f0 << " Hz " << c.gain_db << " dB at " << c.probe_hz;
  }
}

TEST(FilterDesign, FailsAtOrAboveHalfTheSampleRateOrWithNegativeQ) {
  EXPECT_FALSE(audio::design_section(SectionKind::HighShelf, 16000, 22050, 1.41f, 0));
  EXPECT_FALSE(audio::design_section(SectionKind::HighShelf, 16000, 32000, 1.41f, 1));
  EXPECT_FALSE(audio::design_section(SectionKind::Peaking, 4000, 8000, 1.41f, -1));
  EXPECT_TRUE(audio::design_section(SectionKind::HighShelf, 16000, 32001, 1.41f, 0));
  EXPECT_FALSE(audio::design_section(SectionKind::Peaking, 1000, 44100, -1.0f, 0));
}

// Every band that can be designed at a rate FFmpeg decodes to is stable at every gain the page
// can set (and at the floor of -200 dB): both poles of the 32-bit section lie inside the unit
// circle, by the stability triangle |a2| < 1, |a1| < 1 + a2.
TEST(FilterDesign, EveryBandIsStableAtEveryRate) {
  const float rates[] = {8000,  11025, 12000, 16000, 22050, 24000, 32000, 37800,  44056,
                         44100, 47250, 48000, 50000, 64000, 88200, 96000, 176400, 192000};
  const float gains_db[] = {-200, -24, -12, -1, 0, 1, 12, 24};
  for (float rate : rates) {
    for (const audio::EqBand& band : audio::kEqBandTable) {
      for (float gain : gains_db) {
        auto c = audio::design_section(band.kind, band.frequency_hz, rate, audio::kEqBandQ, gain);
        if (!c) {
          EXPECT_GE(2 * band.frequency_hz, rate) << "only bands at half the rate and above fail";
          continue;
        }
        const double a1 = c->a1, a2 = c->a2;
        EXPECT_TRUE(std::fabs(a2) < 1.0 && std::fabs(a1) < 1.0 + a2)
            << band.frequency_hz << " Hz at " << rate << " Hz, " << gain << " dB: a1 " << a1 << " a2 " << a2;
      }
    }
  }
}

TEST(FilterDesign, ZeroDecibelPeakPassesItsInputUnchanged) {
  audio::FilterSection section{.c = *audio::design_section(SectionKind::Peaking, 1000, 44100, 1.41f, 0)};
  for (float x : {0.5f, -0.25f, 0.0f, 0.8f, 0.1f}) EXPECT_NEAR(section.process(x), x, 1e-6f);
}

TEST(SoftClip, FollowsTheTanhCurveAboveNineTenths) {
  const std::pair<float, float> cases[] = {
      {0.0f, 0.0f}, {0.5f, 0.5f},        {0.8999f, 0.8999f},    {-0.8999f, -0.8999f},
      {0.9f, 0.9f}, {1.0f, 0.97615942f}, {-1.0f, -0.97615942f}, {1.5f, 0.99999875f},
      {2.0f, 1.0f}, {50.0f, 1.0f},       {-3.0f, -1.0f},
  };
  for (auto [in, out] : cases) EXPECT_FLOAT_EQ(audio::soft_clip(in), out) << in;
  for (float x = 0.9f; x < 3.0f; x += 0.01f) EXPECT_LE(audio::soft_clip(x), 1.0f);
}

}  // namespace
}  // namespace calyphon::test
