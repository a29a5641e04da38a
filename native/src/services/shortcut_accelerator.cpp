/*
 * Parses accelerator texts such as "CmdOrCtrl+Shift+F5" into modifier flags and one X keysym name.
 * parse_shortcut splits on '+', treats every part but the last as a modifier, and hands the last
 * to key_name. key_name tries, in order, a single character, the named-key table, F1 to F24, and
 * the "KeyX" and "DigitN" codes. Case is ignored throughout.
 */
#include "services/shortcut_accelerator.h"

#include <cctype>
#include <map>
#include <vector>

namespace calyphon::services {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Named keys, by their lower-case names as the page (or the browser's key values) gives them.
const std::map<std::string, std::string>& named_keys() {
  static const std::map<std::string, std::string> keys = {
      {"space", "space"},
      {"enter", "Return"},
      {"return", "Return"},
      {"tab", "Tab"},
      {"escape", "Escape"},
      {"esc", "Escape"},
      {"backspace", "BackSpace"},
      {"delete", "Delete"},
      {"insert", "Insert"},
      {"home", "Home"},
      {"end", "End"},
      {"pageup", "Prior"},
      {"pagedown", "Next"},
      {"up", "Up"},
      {"down", "Down"},
      {"left", "Left"},
      {"right", "Right"},
      {"arrowup", "Up"},
      {"arrowdown", "Down"},
      {"arrowleft", "Left"},
      {"arrowright", "Right"},
      {"plus", "plus"},
      {"minus", "minus"},
      {"equal", "equal"},
      {"comma", "comma"},
      {"period", "period"},
      {"slash", "slash"},
      {"backslash", "backslash"},
      {"semicolon", "semicolon"},
      {"quote", "apostrophe"},
      {"backquote", "grave"},
      {"bracketleft", "bracketleft"},
      {"bracketright", "bracketright"},
      {"mediaplaypause", "XF86AudioPlay"},
      {"mediatracknext", "XF86AudioNext"},
      {"mediatrackprevious", "XF86AudioPrev"},
      {"mediastop", "XF86AudioStop"},
      {"audiovolumeup", "XF86AudioRaiseVolume"},
      {"audiovolumedown", "XF86AudioLowerVolume"},
      {"audiovolumemute", "XF86AudioMute"},
  };
  return keys;
}

const std::map<char, std::string>& punctuation() {
  static const std::map<char, std::string> keys = {
      {'[', "bracketleft"}, {']', "bracketright"}, {'`', "grave"}, {',', "comma"}, {'.', "period"},     {'/', "slash"},
      {';', "semicolon"},   {'\'', "apostrophe"},  {'-', "minus"}, {'=', "equal"}, {'\\', "backslash"}, {'+', "plus"},
  };
  return keys;
}

std::optional<std::string> key_name(std::string_view key) {
  if (key.size() == 1) {
    const char c = key[0];
    // A single letter or digit is its own keysym name, lower-cased: "P" and "p" both give "p".
    if (std::isalnum(static_cast<unsigned char>(c))) return std::string(1, static_cast<char>(std::tolower(c)));
    if (auto it = punctuation().find(c); it != punctuation().end()) return it->second;
    return std::nullopt;
  }
  const std::string name = lower(key);
  if (auto it = named_keys().find(name); it != named_keys().end()) return it->second;
  // Accepts "f1" to "f24". Comparing the printed number with the text refuses forms atoi reads
  // anyway, such as "f01" (read as 1, printed "1").
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    const int n = std::atoi(name.c_str() + 1);
    if (n >= 1 && n <= 24 && std::to_string(n) == name.substr(1)) return "F" + std::to_string(n);
  }
  // "KeyA" gives "a", since `name` is already lower case.
  if (name.size() == 4 && name.starts_with("key") && std::isalpha(static_cast<unsigned char>(name[3])))
    return std::string(1, name[3]);
  if (name.size() == 6 && name.starts_with("digit") && std::isdigit(static_cast<unsigned char>(name[5])))
    return std::string(1, name[5]);
  return std::nullopt;
}

}  // namespace

Result<ShortcutKeys> parse_shortcut(std::string_view accelerator) {
  std::vector<std::string_view> parts;
  std::string_view rest = accelerator;
  while (!rest.empty()) {
    auto plus = rest.find('+');
    // Without this, "Ctrl++" would split into "Ctrl" and an empty last part and be refused. Taking
    // a '+' that is the whole remainder as the key yields "Ctrl" and "+", which key_name maps to
    // "plus".
    if (plus == 0 && rest.size() == 1) plus = std::string_view::npos;  // a last "+" is the plus key
    parts.push_back(rest.substr(0, plus));
    if (plus == std::string_view::npos) break;
    rest.remove_prefix(plus + 1);
  }
  // With the split above, parts is empty only for an empty accelerator. "Ctrl+" leaves "Ctrl" as
  // the key, which key_name refuses.
  if (parts.empty() || parts.back().empty()) return Error{"invalid shortcut " + std::string(accelerator) + ": no key"};

  ShortcutKeys keys;
  // Repeating a modifier, as in "Ctrl+Control+A", just sets the same flag again.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string m = lower(parts[i]);
    if (m == "command" || m == "cmd" || m == "super" || m == "meta")
      keys.modifiers.super = true;
    else if (m == "control" || m == "ctrl" || m == "commandorcontrol" || m == "cmdorctrl")
      keys.modifiers.control = true;
    else if (m == "alt" || m == "option" || m == "opt")
      keys.modifiers.alt = true;
    else if (m == "shift")
      keys.modifiers.shift = true;
    else
      return Error{"invalid shortcut " + std::string(accelerator) + ": unknown modifier " + std::string(parts[i])};
  }
  auto key = key_name(parts.back());
  if (!key) return Error{"invalid shortcut " + std::string(accelerator) + ": unknown key " + std::string(parts.back())};
  keys.keysym_name = *key;
  return keys;
}

}  // namespace calyphon::services
