#pragma once
// Seconds to frames, the two ways the engine needs: a position (where a seek goes, what the clock
// shows) truncates; a boundary between two CUE entries must name the same frame whichever entry
// asks, so a time that is a whole frame up to rounding counts as that frame, and any other time
// as the first frame at or after it.

#include <cmath>
#include <cstdint>
#include <limits>

namespace calyphon::audio {

// Frames at `rate` in `seconds`, truncated and kept within 0 and the largest 64-bit count.
inline std::uint64_t frames_at(std::uint32_t rate, double seconds) {
  const double frames = static_cast<double>(rate) * seconds;
  if (!(frames > 0.0)) return 0;  // NaN too
  // 2^64 as a double: anything at or past it does not fit.
  if (frames >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(frames);
}

// The first frame at or after `seconds`, as a boundary; 0 for negative times and NaN, and at most
// `largest`.
inline std::int64_t boundary_frame(std::uint32_t rate, double seconds, std::int64_t largest) {
  const double frames = static_cast<double>(rate) * seconds;
  if (!(frames > 0.0)) return 0;
  if (frames >= static_cast<double>(largest)) return largest;
  const double nearest = std::nearbyint(frames);
  // CUE times are whole 75ths of a second; as doubles times a rate they miss the frame by far less.
  return static_cast<std::int64_t>(std::fabs(frames - nearest) < 1e-6 ? nearest : std::ceil(frames));
}

}  // namespace calyphon::audio
