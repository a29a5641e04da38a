/*
 * Parses accelerator texts such as "CmdOrCtrl+Shift+T" into a GDK key value and modifier mask.
 * Every token before the last "+" must name a modifier, case ignored. The last token becomes a key
 * value by its single character, a short list of aliases, or GDK's own key names.
 */
#include "shell/gtk/accelerator.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace calyphon::shell::gtk {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::optional<GdkModifierType> modifier(const std::string& token) {
  // On Linux "Cmd" is the Control key, as the page's own shortcut texts take it.
  static const std::array<std::pair<std::string_view, GdkModifierType>, 11> kModifiers{{
      {"cmdorctrl", GDK_CONTROL_MASK},
      {"commandorcontrol", GDK_CONTROL_MASK},
      {"cmd", GDK_CONTROL_MASK},
      {"command", GDK_CONTROL_MASK},
      {"ctrl", GDK_CONTROL_MASK},
      {"control", GDK_CONTROL_MASK},
      {"shift", GDK_SHIFT_MASK},
      {"alt", GDK_MOD1_MASK},
      {"option", GDK_MOD1_MASK},
      {"super", GDK_SUPER_MASK},
      {"meta", GDK_SUPER_MASK},
  }};
  for (const auto& [name, mask] : kModifiers)
    if (token == name) return mask;
  return std::nullopt;
}

guint key(std::string_view token) {
  // A single character is lowered first, so "T" gives the key value of "t" and Shift lives only in
  // the mask.
  if (token.size() == 1)
    return gdk_unicode_to_keyval(static_cast<guint32>(std::tolower(static_cast<unsigned char>(token[0]))));
  static const std::array<std::pair<std::string_view, std::string_view>, 6> kNames{{
      {"enter", "Return"},
      {"esc", "Escape"},
      {"backspace", "BackSpace"},
      {"space", "space"},
      {"plus", "plus"},
      {"delete", "Delete"},
  }};
  std::string l = lower(token);
  for (const auto& [name, gdk_name] : kNames)
    if (l == name) return gdk_keyval_from_name(std::string(gdk_name).c_str());
  // Names not in the alias list go to GDK as written, so their case matters there ("F5", "Tab").
  return gdk_keyval_from_name(std::string(token).c_str());
}

}  // namespace

std::optional<Accelerator> parse_accelerator(std::string_view text) {
  GdkModifierType mods{};
  std::size_t start = 0;
  // Searching from start + 1 lets a token that is itself "+" through. In "Ctrl++", the "+" at
  // index 4 ends "Ctrl", the next search starts at 6 and finds nothing, and "+" is the key. A "+"
  // that is the last character, as in "Ctrl+", also stops the loop, leaving the whole text as an
  // unknown key.
  while (true) {
    // "+" alone as the last token is the plus key itself.
    std::size_t plus = text.find('+', start + 1);
    if (plus == std::string_view::npos || plus + 1 == text.size()) break;
    auto mod = modifier(lower(text.substr(start, plus - start)));
    if (!mod) return std::nullopt;
    mods = static_cast<GdkModifierType>(mods | *mod);
    start = plus + 1;
  }
  guint k = key(text.substr(start));
  // gdk_keyval_from_name answers GDK_KEY_VoidSymbol for a name it does not know; 0 is refused as
  // well.
  if (k == GDK_KEY_VoidSymbol || k == 0) return std::nullopt;
  return Accelerator{k, mods};
}

}  // namespace calyphon::shell::gtk
