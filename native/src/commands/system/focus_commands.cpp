/*
 * Window switching and focus commands, all carried out by the desktop layer. The frontmost
 * application is remembered in `state` between toggles.
 */
#include "commands/system/system_commands.h"
#include "desktop/focus/app_focus.h"
#include "desktop/focus/window_focus.h"
#include "desktop/focus/x11/ewmh_frontmost_app.h"

namespace calyphon::commands {

void cycle_windows(shell::App& app) { desktop::cycle_windows(app); }

Status focus_window(shell::App& app, const std::string& label) { return desktop::focus_window(app, label); }

void toggle_app_focus(shell::App& app, AudioState& state) {
  // A new EWMH query object is made on each call; only `state.previous_frontmost_app` lasts from
  // one toggle to the next.
  desktop::EwmhFrontmostApp frontmost;
  desktop::toggle_app_focus(app, *state.previous_frontmost_app, frontmost);
}

}  // namespace calyphon::commands
