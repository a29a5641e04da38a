#pragma once
// Bringing a window forward is the same everywhere in the program: unminimize, show, focus, in
// that order. Each request's outcome is ignored: a window that cannot do one of them (already
// shown, a window manager refusing the focus) is still as far forward as it can get.

#include "shell/app.h"
#include "shell/window.h"

namespace calyphon::desktop {

void bring_forward(shell::Window& window);
// The windows that hiding the program iconified come back, and "main" comes forward on top.
void bring_program_forward(shell::App& app);

}  // namespace calyphon::desktop
