#pragma once
// Swapping the focus between the program and the application the user was in before.

#include "desktop/focus/frontmost_app.h"
#include "desktop/focus/previous_frontmost_app.h"
#include "shell/app.h"

namespace calyphon::desktop {

// When a window of the program has the focus, gives it back to the remembered application (or
// hides the program when none is remembered); otherwise remembers the frontmost application and
// brings "main" forward. Each way announces itself with a toast first.
void toggle_app_focus(shell::App& app, PreviousFrontmostApp& previous_app, FrontmostApp& frontmost);

}  // namespace calyphon::desktop
