#pragma once
// The rows of the program's three popup menus. Each row's id is what the menu handler receives
// when the row is chosen; the menus are built anew for every showing.

#include <cstdint>
#include <string>

#include "shell/menu.h"

namespace calyphon::desktop {

// The window menu of the main window's background; the check marks mirror the page's state.
shell::Menu window_menu(bool is_always_on_top, bool is_compact);
// The menu of the playlist entry at 0-based `index`, headed by its 1-based position and `name`.
shell::Menu track_menu(std::uint64_t index, const std::string& name);
// The menu of the playlist's empty area.
shell::Menu playlist_menu();

}  // namespace calyphon::desktop
