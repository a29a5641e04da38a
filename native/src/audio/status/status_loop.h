#pragma once
// The engine's reporting thread: "time-update" when the position moved by more than 0.01 s
// (checked every 100 ms) and "playback-status" about once a second, whatever changed.
//
// Start-up starts it once, in setup_app:
//   audio::start_status_loop(app, state.output_queue, state.position_secs);
// The thread runs until the process ends; nobody joins it.

#include <chrono>
#include <memory>

#include "audio/output/playback_queue.h"
#include "common/atomic_float.h"
#include "common/locked.h"
#include "common/result.h"
#include "shell/app.h"

namespace calyphon::audio {

using OutputQueueCell = std::shared_ptr<Locked<std::shared_ptr<PlaybackQueue>>>;

// One step of the loop, kept apart from its sleeping so that it can be driven with made-up times.
class StatusReporter {
 public:
  using Clock = std::chrono::steady_clock;
  StatusReporter(shell::App& app, OutputQueueCell output_queue, std::shared_ptr<AtomicF64> position_secs,
                 Clock::time_point now);
  void tick(Clock::time_point now);

 private:
  shell::App& app_;
  OutputQueueCell output_queue_;
  std::shared_ptr<AtomicF64> position_secs_;
  double last_position_sent_ = 0.0;
  Clock::time_point last_status_;
};

// Fails with a text when the thread cannot be started.
Status start_status_loop(shell::App& app, OutputQueueCell output_queue, std::shared_ptr<AtomicF64> position_secs);

}  // namespace calyphon::audio
