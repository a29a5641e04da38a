#pragma once
// The engine's reporting thread: "time-update" when the position moved by more than 0.01 s
// (checked every 100 ms) and "playback-status" about once a second, whatever changed, both
// through the engine's listener.
//
// Start-up starts it once, in setup_app:
//   audio::start_status_loop(state.engine);
// The thread keeps the engine and runs until the process ends; nobody joins it.

#include <chrono>
#include <memory>

#include "audio/engine/engine.h"
#include "common/result.h"

namespace calyphon::audio {

// One step of the loop, kept apart from its sleeping so that it can be driven with made-up times.
class StatusReporter {
 public:
  using Clock = std::chrono::steady_clock;
  StatusReporter(Engine& engine, Clock::time_point now);
  void tick(Clock::time_point now);

 private:
  Engine& engine_;
  double last_position_sent_ = 0.0;
  Clock::time_point last_status_;
};

// Fails with a text when the thread cannot be started.
Status start_status_loop(std::shared_ptr<Engine> engine);

}  // namespace calyphon::audio
