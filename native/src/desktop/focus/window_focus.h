#pragma once
// Focus questions and focus moves among the program's own windows.

#include <string_view>

#include "common/result.h"
#include "shell/app.h"

namespace calyphon::desktop {

// Whether any window of the program has the focus. `except` is left out of the question: a
// window that has just reported losing the focus may still answer from before the loss.
bool any_window_focused(shell::App& app, const shell::Window* except = nullptr);

// Brings the window `label` forward; "Window not found" when there is none.
Status focus_window(shell::App& app, std::string_view label);

// Brings forward the window after the focused one in the byte order of the labels, wrapping
// around; the first when none has the focus. Does nothing with fewer than two windows.
void cycle_windows(shell::App& app);

}  // namespace calyphon::desktop
