#pragma once
// Second-order equaliser sections designed with the audio-EQ cookbook formulas, in 32-bit float,
// normalised so that a0 = 1, and run in transposed direct form II.

#include <optional>

namespace calyphon::audio {

enum class SectionKind { LowShelf, Peaking, HighShelf };

struct SectionCoefficients {
  float a1, a2, b0, b1, b2;
};

// Nothing when the section cannot be designed: the centre frequency lies at or above half the
// sampling rate, or Q is negative.
std::optional<SectionCoefficients> design_section(SectionKind kind, float frequency_hz, float sample_rate_hz, float q,
                                                  float gain_db);

struct FilterSection {
  float s1 = 0, s2 = 0;
  SectionCoefficients c{};

  float process(float x) {
    const float y = c.b0 * x + s1;
    s1 = c.b1 * x - c.a1 * y + s2;
    s2 = c.b2 * x - c.a2 * y;
    return y;
  }
};

}  // namespace calyphon::audio
