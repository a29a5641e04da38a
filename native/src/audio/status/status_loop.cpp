/*
 * A detached thread wakes every 100 ms and passes the current time to a StatusReporter, which
 * reports the engine's position when it has moved and its status once a second has passed.
 */
#include "audio/status/status_loop.h"

#include <cmath>
#include <string>
#include <system_error>
#include <thread>

namespace calyphon::audio {

StatusReporter::StatusReporter(Engine& engine, Clock::time_point now) : engine_(engine), last_status_(now) {}

void StatusReporter::tick(Clock::time_point now) {
  const double position = engine_.position();
  // The last sent position starts at 0.0, so the first tick reports any position more than 0.01 s
  // from the start.
  if (std::abs(position - last_position_sent_) > 0.01) {
    engine_.report_position(position);
    last_position_sent_ = position;
  }
  // The first status comes a second after construction, not at once.
  if (now - last_status_ >= std::chrono::seconds(1)) {
    engine_.report_status();
    last_status_ = now;
  }
}

Status start_status_loop(std::shared_ptr<Engine> engine) {
  try {
    std::thread([engine = std::move(engine)] {
      StatusReporter reporter(*engine, StatusReporter::Clock::now());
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
