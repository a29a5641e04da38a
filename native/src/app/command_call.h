#pragma once
// One command call as a command body sees it: the values the shell supplies (state, application,
// calling window) and the JSON arguments, read one key at a time in the command's declared order
// through the shell's argument reader. A read that fails throws shell::InvalidArgument; the
// dispatcher turns it into the rejection that names the key, the command and the reason, so the
// rest of the body never runs.

#include <vector>

#include "metadata/track.h"
#include "playback_state/audio_state.h"
#include "shell/app.h"
#include "shell/arguments.h"
#include "shell/request.h"

namespace calyphon::app {

class CommandCall : public shell::Arguments {
 public:
  CommandCall(shell::App& app, AudioState& state, shell::Request& request)
      : shell::Arguments(request.command(), request.body()), app_(app), state_(state), request_(request) {}

  shell::App& app() { return app_; }
  AudioState& state() { return state_; }
  shell::Window& window() { return request_.window(); }

  metadata::Track track(const char* key);
  std::vector<metadata::Track> tracks(const char* key);

 private:
  shell::App& app_;
  AudioState& state_;
  shell::Request& request_;
};

}  // namespace calyphon::app
