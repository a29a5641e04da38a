#pragma once
// Render thread. The output volume as the device applies it: a change moves the gain linearly,
// frame by frame, over one device block instead of stepping at a block boundary (a step is heard
// as a click, and a dragged slider as zipper noise). Once there the gain is exactly the factor
// asked for, and a factor of 1 leaves the samples untouched.

#include <cstddef>

namespace calyphon::audio {

class GainRamp {
 public:
  explicit GainRamp(std::size_t ramp_frames) : ramp_frames_(ramp_frames > 0 ? ramp_frames : 1) {}

  // Scales `frames` frames of `channels` samples towards `target`.
  void apply(float* out, std::size_t frames, std::size_t channels, float target) {
    if (target != target_) {
      from_ = current_;
      target_ = target;
      step_ = 0;
    }
    std::size_t frame = 0;
    for (; step_ < ramp_frames_ && frame < frames; ++frame) [[unlikely]] {
        ++step_;
        current_ = step_ == ramp_frames_
                       ? target_
                       : from_ + (target_ - from_) * (static_cast<float>(step_) / static_cast<float>(ramp_frames_));
        for (std::size_t c = 0; c < channels; ++c) out[frame * channels + c] *= current_;
      }
    if (target_ == 1.0f) return;
    for (std::size_t i = frame * channels, n = frames * channels; i < n; ++i) out[i] *= target_;
  }

  // Jumps to `gain` at once, with no ramp.
  void snap(float gain) {
    from_ = target_ = current_ = gain;
    step_ = ramp_frames_;
  }
  // Whether the gain has arrived at `gain` and stays there.
  bool rests_at(float gain) const { return step_ == ramp_frames_ && target_ == gain; }

 private:
  std::size_t ramp_frames_;
  std::size_t step_ = ramp_frames_;
  float from_ = 1.0f;
  float target_ = 1.0f;
  float current_ = 1.0f;
};

}  // namespace calyphon::audio
