#pragma once
// Render thread. A gain as the device applies it: a change moves the gain linearly, frame by
// frame, over one device block instead of stepping at a block boundary (a step is heard as a
// click, and a dragged slider as zipper noise). Once there the gain is exactly the factor asked
// for, and a factor of 1 leaves the samples untouched.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "audio/linear_ramp.h"

namespace calyphon::audio {

class GainRamp {
 public:
  explicit GainRamp(std::size_t ramp_frames) : ramp_(1.0f, ramp_frames) {}

  // Scales `frames` frames of `channels` samples towards `target`.
  void apply(float* out, std::size_t frames, std::size_t channels, float target) {
    ramp_.head_for(target);
    largest_ = std::max(std::fabs(ramp_.level()), std::fabs(target));
    std::size_t frame = 0;
    for (; ramp_.moving() && frame < frames; ++frame) [[unlikely]] {
        const float gain = ramp_.step();
        for (std::size_t c = 0; c < channels; ++c) out[frame * channels + c] *= gain;
      }
    if (target == 1.0f) return;
    for (std::size_t i = frame * channels, n = frames * channels; i < n; ++i) out[i] *= target;
  }

  // Jumps to `gain` at once, with no ramp.
  void snap(float gain) { ramp_.snap(gain); }
  // Whether the gain has arrived at `gain` and stays there.
  bool rests_at(float gain) const { return !ramp_.moving() && ramp_.target() == gain; }
  // The largest magnitude the gain had over the last `apply`.
  float largest() const { return largest_; }

 private:
  LinearRamp ramp_;
  float largest_ = 1.0f;
};

}  // namespace calyphon::audio
