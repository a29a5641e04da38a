#pragma once
// An engine listener for the tests of chains built by hand: the chains' news is emitted on an
// application under the page's event names, as the program's own listener does. Such chains
// have no engine, which alone reports the position and the status, so those two are not heard.

#include <memory>

#include "audio/notifier/event_courier.h"
#include "shell/app.h"

namespace calyphon::testing {

class AppListener final : public audio::EngineListener {
 public:
  explicit AppListener(shell::App& app) : app_(app) {}
  void track_ending_soon() override { app_.emit("track-ending-soon", Json(nullptr)); }
  void track_finished() override { app_.emit("track-finished", Json(nullptr)); }
  void time_update(double) override {}
  void playback_status(const audio::PlaybackStatus&) override {}

 private:
  shell::App& app_;
};

// A started courier telling `app`; a test that cannot start one thread cannot go on anyway.
inline std::unique_ptr<audio::EventCourier> courier_for(shell::App& app) {
  auto courier = audio::EventCourier::start(std::make_shared<AppListener>(app));
  if (!courier) std::abort();
  return std::move(courier).value();
}

}  // namespace calyphon::testing
