#pragma once
// The desktop-integration commands of the page: context menus, focus and window switching,
// showing a file in the file manager, the version record. The command table reads their
// arguments; these are their bodies.

#include <cstdint>
#include <string>

#include "common/result.h"
#include "playback_state/audio_state.h"
#include "shell/app.h"
#include "shell/json.h"

namespace calyphon::commands {

// Each pops its menu up over `window` at the pointer and returns once the menu has closed.
Status show_context_menu(shell::Window& window, bool is_always_on_top, bool is_compact);
Status show_track_context_menu(shell::Window& window, std::uint64_t index, const std::string& name);
Status show_playlist_context_menu(shell::Window& window);

void cycle_windows(shell::App& app);
Json get_app_version_info(shell::App& app);
Status reveal_in_file_manager(const std::string& path);
Status focus_window(shell::App& app, const std::string& label);
// Asks the X11 window manager which window is active; without an X display nothing is
// remembered, and giving the focus back then hides the program.
void toggle_app_focus(shell::App& app, AudioState& state);

}  // namespace calyphon::commands
