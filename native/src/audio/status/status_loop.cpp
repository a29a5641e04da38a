#include "audio/status/status_loop.h"

#include <cmath>
#include <string>
#include <system_error>
#include <thread>

#include "audio/status/playback_status.h"

namespace calyphon::audio {

StatusReporter::StatusReporter(shell::App& app, OutputQueueCell output_queue,
                               std::shared_ptr<AtomicF64> position_secs, Clock::time_point now)
    : app_(app), output_queue_(std::move(output_queue)), position_secs_(std::move(position_secs)), last_status_(now) {}

void StatusReporter::tick(Clock::time_point now) {
  const double position = position_secs_->load(std::memory_order_relaxed);
  if (std::abs(position - last_position_sent_) > 0.01) {
    app_.emit("time-update", Json(position));
    last_position_sent_ = position;
  }
  if (now - last_status_ >= std::chrono::seconds(1)) {
    auto queue = output_queue_->lock();
    app_.emit("playback-status", to_json(PlaybackStatus::of(**queue)));
    last_status_ = now;
  }
}

Status start_status_loop(shell::App& app, OutputQueueCell output_queue, std::shared_ptr<AtomicF64> position_secs) {
  try {
    std::thread([&app, output_queue = std::move(output_queue), position_secs = std::move(position_secs)]() mutable {
      StatusReporter reporter(app, std::move(output_queue), std::move(position_secs), StatusReporter::Clock::now());
      for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        reporter.tick(StatusReporter::Clock::now());
      }
    }).detach();
  } catch (const std::system_error& e) {
    return Error{std::string("Could not start the playback status thread: ") + e.what()};
  }
  return Ok{};
}

}  // namespace calyphon::audio
