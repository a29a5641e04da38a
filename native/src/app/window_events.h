#pragma once
// What the program does with its windows' events: closing "main" ends it, and every focus change
// tells the pages whether the program as a whole has the focus.

#include "shell/app.h"
#include "shell/events.h"

namespace calyphon::app {

// Runs on the event-loop thread for every event of every window.
void handle_window_event(shell::App& app, shell::Window& window, shell::WindowEvent& event);

}  // namespace calyphon::app
