#pragma once
// The equaliser's ten sections for channels 0 and 1, side by side: both channels share the
// coefficients and each keeps its own state. A stereo frame goes through both banks at once in
// vector lanes; lane by lane that is the very arithmetic of one section in transposed direct form
// II, in 32-bit float, so filtering a channel alone or in a pair gives the same bits.

#include <array>
#include <cstddef>

#include "audio/eq/eq_bands.h"
#include "audio/eq/filter_design.h"

namespace calyphon::audio {

class StereoBank {
 public:
  void set_coefficients(std::size_t band, const SectionCoefficients& c) {
    Section& s = sections_[band];
    s.b0 = Lanes{} + c.b0;
    s.b1 = Lanes{} + c.b1;
    s.b2 = Lanes{} + c.b2;
    s.a1 = Lanes{} + c.a1;
    s.a2 = Lanes{} + c.a2;
  }

  // Clears the state of every section whose state is no longer finite (an overflow under an
  // extreme gain), so that the section recovers once the gain is sane again.
  void reset_runaway_sections() {
    for (Section& s : sections_) {
      const Lanes both = s.s1 * 0.0f + s.s2 * 0.0f;  // 0 where finite, NaN where not
      if (!(both[0] == 0.0f && both[1] == 0.0f)) [[unlikely]]
        s.s1 = s.s2 = Lanes{};
    }
  }

  // One sample of channel `lane` (0 or 1) through the ten sections in band order.
  float process(float x, int lane) {
    for (Section& s : sections_) {
      const float y = s.b0[0] * x + s.s1[lane];
      s.s1[lane] = s.b1[0] * x - s.a1[0] * y + s.s2[lane];
      s.s2[lane] = s.b2[0] * x - s.a2[0] * y;
      x = y;
    }
    return x;
  }

  // A frame's channels 0 and 1 through their banks together.
  void process(float& left, float& right) {
    Lanes x{left, right, 0.0f, 0.0f};
    for (Section& s : sections_) {
      const Lanes y = s.b0 * x + s.s1;
      s.s1 = s.b1 * x - s.a1 * y + s.s2;
      s.s2 = s.b2 * x - s.a2 * y;
      x = y;
    }
    left = x[0];
    right = x[1];
  }

 private:
  // Four lanes, of which two carry channels: the width every x86-64 and ARMv8 vector unit has.
  // The spare lanes hold zeros and stay zero.
  using Lanes = float __attribute__((vector_size(16)));
  struct Section {
    Lanes s1{}, s2{};
    Lanes b0{}, b1{}, b2{}, a1{}, a2{};
  };
  std::array<Section, kEqBandTable.size()> sections_{};
};

}  // namespace calyphon::audio
