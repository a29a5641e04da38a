#pragma once
// The start-up step: what the program does once the event loop is ready and "main" exists.

#include "common/result.h"
#include "playback_state/audio_state.h"
#include "shell/app.h"

namespace calyphon::app {

// Runs once on the event-loop thread. `state` is the start-up step's own copy of the shared
// state (the same cells). An error ends the program.
Status setup_app(shell::App& app, AudioState state);

}  // namespace calyphon::app
