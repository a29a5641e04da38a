#pragma once
// Showing a popup menu over a window at the pointer and waiting until it closes.

#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "common/result.h"
#include "shell/menu.h"

namespace calyphon::shell::gtk {

// Event-loop thread only. Runs a nested loop while the menu is open; answers the chosen row's id,
// or none when the menu closed without a choice.
Result<std::optional<std::string>> run_popup_menu(GtkWidget* window, const Menu& menu);

}  // namespace calyphon::shell::gtk
