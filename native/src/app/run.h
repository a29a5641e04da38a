#pragma once
// The program's start-up: the output device, the shared state, the application and its loop.

namespace calyphon::app {

// Returns only when start-up ends before the event loop runs: without an output device (after
// the "CRITICAL: " line) or without a playback queue. Otherwise the process ends inside the loop.
void run();

}  // namespace calyphon::app
