#pragma once
// System-wide shortcut texts as the page writes them: modifiers and one key joined by "+",
// e.g. "Command+Alt+P", "Control+Shift+Left", "CmdOrCtrl+]". On Linux "Command" (also "Cmd",
// "Super", "Meta") is the Super key, and "CommandOrControl" ("CmdOrCtrl") is Control.
// "Option"/"Opt" are Alt. Letters in either case name the same key.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"

namespace calyphon::services {

struct ShortcutModifiers {
  bool super = false, control = false, alt = false, shift = false;
  bool operator==(const ShortcutModifiers&) const = default;
  auto operator<=>(const ShortcutModifiers&) const = default;
};

struct ShortcutKeys {
  ShortcutModifiers modifiers;
  std::string keysym_name;  // the X keysym's name: "p", "Left", "bracketright", "F5"
  bool operator==(const ShortcutKeys&) const = default;
  auto operator<=>(const ShortcutKeys&) const = default;
};

// Fails with a text naming the part that is not understood.
Result<ShortcutKeys> parse_shortcut(std::string_view accelerator);

}  // namespace calyphon::services
