#pragma once
// The equaliser's limiter: samples below 0.9 in magnitude pass unchanged; above, the curve bends
// smoothly towards 1.0 and never exceeds it, so boosted bands cannot overdrive the output.

#include <cmath>

namespace calyphon::audio {

inline float soft_clip(float y) {
  const float magnitude = std::fabs(y);
  if (magnitude < 0.9f) return y;
  return std::copysign(0.9f + 0.1f * std::tanh((magnitude - 0.9f) / 0.1f), y);
}

}  // namespace calyphon::audio
