#pragma once
// Turning the shell's accelerator texts ("CmdOrCtrl+T", "CmdOrCtrl+,") into GTK keys, so a popup
// row can show its shortcut the way the desktop draws them.

#include <gdk/gdk.h>

#include <optional>
#include <string_view>

namespace calyphon::shell::gtk {

struct Accelerator {
  guint key;
  GdkModifierType modifiers;
};

// None when the text names a key GTK does not know.
std::optional<Accelerator> parse_accelerator(std::string_view text);

}  // namespace calyphon::shell::gtk
