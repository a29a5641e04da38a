#pragma once
// The engine's limiter: samples below 0.9 in magnitude pass unchanged; above, the curve bends
// smoothly towards 1.0 and never exceeds it, so nothing it has passed overdrives the output. Its
// slope is never above 1, so it makes no step between neighbouring samples larger than it was.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace calyphon::audio {

inline float soft_clip(float y) {
  const float magnitude = std::fabs(y);
  if (magnitude < 0.9f) return y;
  return std::copysign(0.9f + 0.1f * std::tanh((magnitude - 0.9f) / 0.1f), y);
}

// Whether any of `count` samples lies at or above the knee (or is not a number). Looked for four
// at a time in vector lanes, as magnitudes' bit patterns, which are ordered as the magnitudes are:
// most blocks have none, and then this is all the limiter costs.
inline bool reaches_knee(const float* samples, std::size_t count) {
  using Lanes = std::int32_t __attribute__((vector_size(16)));
  constexpr std::int32_t kMagnitude = 0x7fffffff;
  constexpr std::int32_t kKnee = std::bit_cast<std::int32_t>(0.9f);
  Lanes reached{};  // all bits set in a lane where a sample reached the knee
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    Lanes bits;
    std::memcpy(&bits, samples + i, sizeof bits);
    reached |= (bits & kMagnitude) >= kKnee;
  }
  bool any = (reached[0] | reached[1] | reached[2] | reached[3]) != 0;
  for (; i < count; ++i) any |= (std::bit_cast<std::int32_t>(samples[i]) & kMagnitude) >= kKnee;
  return any;
}

inline void soft_clip(float* samples, std::size_t count) {
  if (!reaches_knee(samples, count)) return;
  for (std::size_t i = 0; i < count; ++i) samples[i] = soft_clip(samples[i]);
}

}  // namespace calyphon::audio
