/*
 * Describes the main window for the shell: labelled "main", loading index.html, titled with the
 * product name, with no system decorations or shadow, and transparent.
 */
#include "manifest/main_window.h"

#include "manifest/identity.h"

namespace calyphon::manifest {

// The window opens at its minimum of 320 by 490. Its width may grow to 480, and its height has no
// maximum.
shell::WindowSettings main_window() {
  // Frameless and see-through: the page draws the whole window, rounded corners and all.
  return shell::WindowSettings{
      .label = "main",
      .url = "index.html",
      .title = std::string(kProductName),
      .inner_size = {320, 490},
      .min_size = shell::Size{320, 490},
      .max_width = 480,
      .max_height = std::nullopt,
      .resizable = true,
      .maximizable = true,
      .minimizable = true,
      .closable = true,
      .decorations = false,
      .shadow = false,
      .transparent = true,
      .always_on_top = false,
      .file_drop = true,
      .focus = true,
      .visible = true,
      .center = false,
      .title_bar_style = shell::WindowSettings::TitleBarStyle::Visible,
  };
}

}  // namespace calyphon::manifest
