#pragma once
// The engine's news as the page hears it: each listener call becomes the event of that name,
// sent to every window.
//
// The engine exists before the application does, so start-up makes this listener first and
// gives it the application once the windows exist (`reach`), before any page can call a
// command. Until then the engine has nobody to tell, and what it says is dropped.

#include <atomic>

#include "audio/engine/engine_listener.h"
#include "shell/app.h"

namespace calyphon::commands {

class PageEvents final : public audio::EngineListener {
 public:
  PageEvents() = default;
  explicit PageEvents(shell::App& app) : app_(&app) {}
  // Once, from start-up: from now on the events go to `app`'s windows.
  void reach(shell::App& app) { app_.store(&app, std::memory_order_release); }

  void track_ending_soon() override;
  void track_finished() override;
  void time_update(double position_secs) override;
  void playback_status(const audio::PlaybackStatus& status) override;

 private:
  void emit(const char* event, const Json& payload);

  std::atomic<shell::App*> app_{nullptr};
};

}  // namespace calyphon::commands
