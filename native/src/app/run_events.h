#pragma once
// What the program does with the event loop's run events: files the desktop asks it to open
// reach the page; every other run event, exit requests included, is left alone.

#include "shell/app.h"
#include "shell/events.h"

namespace calyphon::app {

// Runs on the event-loop thread.
void handle_run_event(shell::App& app, const shell::RunEvent& event);

}  // namespace calyphon::app
