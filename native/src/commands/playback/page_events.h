#pragma once
// The engine's news as the page hears it: each listener call becomes the event of that name,
// sent to every window.

#include "audio/notifier/engine_listener.h"
#include "shell/app.h"

namespace calyphon::commands {

class PageEvents final : public audio::EngineListener {
 public:
  explicit PageEvents(shell::App& app) : app_(app) {}
  void track_ending_soon() override;
  void track_finished() override;

 private:
  shell::App& app_;
};

}  // namespace calyphon::commands
