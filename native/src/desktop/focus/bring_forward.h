#pragma once
// Bringing a window forward is the same everywhere in the program: unminimize, show, focus, in
// that order. Each request's outcome is ignored: a window that cannot do one of them (already
// shown, a window manager refusing the focus) is still as far forward as it can get.

#include "shell/window.h"

namespace calyphon::desktop {

void bring_forward(shell::Window& window);

}  // namespace calyphon::desktop
