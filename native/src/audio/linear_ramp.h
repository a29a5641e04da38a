#pragma once
// A level that moves in a straight line to each new target over a fixed number of steps and then
// stays exactly at it: the gain of a fade, taken a step per frame or per sample. A step in level
// between two neighbouring samples is heard as a click; spread over a few milliseconds it is not.

#include <cstddef>

namespace calyphon::audio {

class LinearRamp {
 public:
  LinearRamp(float level, std::size_t steps) : steps_(steps > 0 ? steps : 1), from_(level), to_(level), level_(level) {}

  // Heads for `target` from the level reached so far; the target already headed for changes
  // nothing, so a ramp under way carries on.
  void head_for(float target) {
    if (target == to_) return;
    from_ = level_;
    to_ = target;
    taken_ = 0;
  }
  // Jumps to `level` at once.
  void snap(float level) {
    from_ = to_ = level_ = level;
    taken_ = steps_;
  }
  // One step further; returns the level of that step.
  float step() {
    if (taken_ < steps_) {
      ++taken_;
      level_ =
          taken_ == steps_ ? to_ : from_ + (to_ - from_) * (static_cast<float>(taken_) / static_cast<float>(steps_));
    }
    return level_;
  }

  bool moving() const { return taken_ < steps_; }
  float level() const { return level_; }
  float target() const { return to_; }

 private:
  std::size_t steps_;
  std::size_t taken_ = steps_;
  float from_;
  float to_;
  float level_;
};

}  // namespace calyphon::audio
