#pragma once
// The start-up step: what the program does once the event loop is ready and "main" exists.

#include "commands/playback/page_events.h"
#include "common/result.h"
#include "playback_state/audio_state.h"
#include "shell/app.h"

namespace calyphon::app {

// Runs once on the event-loop thread. `state` is the start-up step's own copy of the shared
// state (the same parts); `page_events` is the engine's listener, which tells the windows from now
// on. An error ends the program.
Status setup_app(shell::App& app, AudioState state, commands::PageEvents& page_events);

}  // namespace calyphon::app
