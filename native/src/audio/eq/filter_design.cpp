/*
 * Computes one biquad section's coefficients for a peaking, low-shelf or high-shelf band. It takes
 * the frequency, sampling rate, Q and gain in decibels, and normalises the result so the leading
 * feedback coefficient is 1.
 */
#include "audio/eq/filter_design.h"

#include <cmath>
#include <numbers>

namespace calyphon::audio {

std::optional<SectionCoefficients> design_section(SectionKind kind, float frequency_hz, float sample_rate_hz, float q,
                                                  float gain_db) {
  // At half the sampling rate and above the formulas give a double pole on the unit circle (at -1),
  // a section that runs away; such a band is not designed.
  if (!(2.0f * frequency_hz < sample_rate_hz) || q < 0.0f) return std::nullopt;

  // Gain in decibels over 40 gives the square root of the linear gain: 12 dB gives a of about 2.0,
  // and 0 dB gives 1.
  const float a = std::pow(10.0f, gain_db / 40.0f);
  const float w0 = 2.0f * std::numbers::pi_v<float> * frequency_hz / sample_rate_hz;
  const float cos_w0 = std::cos(w0);
  // With Q 1.41 at 1 kHz and 44.1 kHz, w0 is about 0.1425 and alpha about 0.050.
  const float alpha = std::sin(w0) / (2.0f * q);
  const float shelf = 2.0f * std::sqrt(a) * alpha;

  float b0, b1, b2, a0, a1, a2;
  switch (kind) {
    // At 0 dB, a is 1, so the numerator matches the denominator and the section passes its input
    // unchanged.
    case SectionKind::Peaking:
      b0 = 1.0f + alpha * a;
      b1 = -2.0f * cos_w0;
      b2 = 1.0f - alpha * a;
      a0 = 1.0f + alpha / a;
      a1 = -2.0f * cos_w0;
      a2 = 1.0f - alpha / a;
      break;
    case SectionKind::LowShelf:
      b0 = a * ((a + 1.0f) - (a - 1.0f) * cos_w0 + shelf);
      b1 = 2.0f * a * ((a - 1.0f) - (a + 1.0f) * cos_w0);
      b2 = a * ((a + 1.0f) - (a - 1.0f) * cos_w0 - shelf);
      a0 = (a + 1.0f) + (a - 1.0f) * cos_w0 + shelf;
      a1 = -2.0f * ((a - 1.0f) + (a + 1.0f) * cos_w0);
      a2 = (a + 1.0f) + (a - 1.0f) * cos_w0 - shelf;
      break;
    case SectionKind::HighShelf:
    default:
      b0 = a * ((a + 1.0f) + (a - 1.0f) * cos_w0 + shelf);
      b1 = -2.0f * a * ((a - 1.0f) + (a + 1.0f) * cos_w0);
      b2 = a * ((a + 1.0f) + (a - 1.0f) * cos_w0 - shelf);
      a0 = (a + 1.0f) - (a - 1.0f) * cos_w0 + shelf;
      a1 = 2.0f * ((a - 1.0f) - (a + 1.0f) * cos_w0);
      a2 = (a + 1.0f) - (a - 1.0f) * cos_w0 - shelf;
      break;
  }
  // Each term is divided by a0, with the two feedback terms listed first.
  return SectionCoefficients{a1 / a0, a2 / a0, b0 / a0, b1 / a0, b2 / a0};
}

}  // namespace calyphon::audio
