#pragma once
// The one command handler of the program: finds a page's command by name and runs it.

#include <span>

#include "app/command_table.h"
#include "playback_state/audio_state.h"
#include "shell/app.h"
#include "shell/request.h"

namespace calyphon::app {

// Takes every request for one of the program's commands and answers it: a sync command inside
// this call, an async one from a task of the shell's runtime (taken at once, answered later).
// Returns false, leaving the request untouched, for any other name; the shell then rejects it.
bool dispatch_command(shell::App& app, AudioState& state, shell::Request& request);

// The same over a given table; dispatch_command uses the program's table.
bool dispatch_from(std::span<const CommandEntry> table, shell::App& app, AudioState& state, shell::Request& request);

}  // namespace calyphon::app
