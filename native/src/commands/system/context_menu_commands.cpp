/*
 * Each command builds a menu description and pops it up over the given window, returning the
 * popup's status.
 */
#include "commands/system/system_commands.h"
#include "desktop/menus/context_menus.h"

namespace calyphon::commands {

Status show_context_menu(shell::Window& window, bool is_always_on_top, bool is_compact) {
  return window.popup_menu(desktop::window_menu(is_always_on_top, is_compact));
}

// The track's index and name go into the menu, so a chosen item can refer to that entry.
Status show_track_context_menu(shell::Window& window, std::uint64_t index, const std::string& name) {
  return window.popup_menu(desktop::track_menu(index, name));
}

Status show_playlist_context_menu(shell::Window& window) { return window.popup_menu(desktop::playlist_menu()); }

}  // namespace calyphon::commands
