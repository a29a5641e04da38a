#include "services/global_shortcut_service.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
// Xlib names its int result type Status, which hides the program's own.
#undef Status

#include <vector>

#include "shell/x11.h"

namespace calyphon::services {

struct GlobalShortcutService::Grabs {
  struct Grab {
    std::string text;  // as the page registered it, sent back in its events
    KeyCode keycode;
    unsigned modifiers;
  };

  shell::App* app = nullptr;
  Display* display = nullptr;
  ::Window root = 0;
  unsigned num_lock = 0;
  std::map<ShortcutKeys, Grab> grabs;
  std::unique_ptr<shell::X11EventFilter> filter;

  Status open(shell::App& a) {
    app = &a;
    if (display) return Ok{};
    display = shell::x11_display();
    if (!display) return Error{"global shortcuts are not available on this system"};
    root = DefaultRootWindow(display);
    num_lock = num_lock_mask();
    // Holding a key down then repeats presses only, not release-press pairs.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
    filter = shell::X11EventFilter::add([this](const XEvent& event) { return pressed(event); });
    return Ok{};
  }

  unsigned num_lock_mask() const {
    unsigned mask = 0;
    XModifierKeymap* map = XGetModifierMapping(display);
    const KeyCode num = XKeysymToKeycode(display, XK_Num_Lock);
    for (int m = 0; m < 8 && num; ++m)
      for (int k = 0; k < map->max_keypermod; ++k)
        if (map->modifiermap[m * map->max_keypermod + k] == num) mask = 1u << m;
    XFreeModifiermap(map);
    return mask;
  }

  std::vector<unsigned> lock_variants() const { return {0u, LockMask, num_lock, LockMask | num_lock}; }

  static unsigned x_modifiers(const ShortcutModifiers& m) {
    return (m.super ? Mod4Mask : 0u) | (m.control ? ControlMask : 0u) | (m.alt ? Mod1Mask : 0u) |
           (m.shift ? ShiftMask : 0u);
  }

  Status add(const std::string& text, const ShortcutKeys& keys) {
    if (grabs.count(keys)) return Error{text + " is already registered"};
    const KeySym sym = XStringToKeysym(keys.keysym_name.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if (!code) return Error{"the key of " + text + " is not on this keyboard"};
    const unsigned mods = x_modifiers(keys.modifiers);

    const int error = shell::x11_errors_during([&] {
      for (unsigned lock : lock_variants())
        XGrabKey(display, code, mods | lock, root, False, GrabModeAsync, GrabModeAsync);
      XSync(display, False);
    });
    if (error) {
      ungrab(code, mods);
      // Another program's grab is no re-registration of ours: its text must not read "already
      // registered", which the page takes for its own and does not report.
      if (error == BadAccess) return Error{text + " is held by another program"};
      return Error{"could not register " + text + " (X error " + std::to_string(error) + ")"};
    }
    grabs[keys] = Grab{text, code, mods};
    return Ok{};
  }

  void ungrab(KeyCode code, unsigned mods) {
    // An ungrab that fails leaves nothing to undo.
    (void)shell::x11_errors_during([&] {
      for (unsigned lock : lock_variants()) XUngrabKey(display, code, mods | lock, root);
      XSync(display, False);
    });
  }

  void remove(const ShortcutKeys& keys) {
    auto it = grabs.find(keys);
    if (it == grabs.end()) return;
    ungrab(it->second.keycode, it->second.modifiers);
    grabs.erase(it);
  }

  // Whether `event` is a press or release of a grabbed key, which then goes to the pages alone.
  bool pressed(const XEvent& event) const {
    if ((event.type != KeyPress && event.type != KeyRelease) || event.xkey.window != root) return false;
    const unsigned relevant = Mod4Mask | ControlMask | Mod1Mask | ShiftMask;
    for (const auto& [keys, grab] : grabs) {
      if (grab.keycode != event.xkey.keycode || (event.xkey.state & relevant) != grab.modifiers) continue;
      app->emit("calyphon://global-shortcut",
                Json{{"shortcut", grab.text}, {"state", event.type == KeyPress ? "Pressed" : "Released"}});
      return true;
    }
    return false;
  }

  ~Grabs() {
    if (!display) return;
    filter.reset();
    for (const auto& [keys, grab] : grabs) ungrab(grab.keycode, grab.modifiers);
  }
};

GlobalShortcutService::GlobalShortcutService() : CommandService("global-shortcut"), grabs_(std::make_unique<Grabs>()) {
  Grabs* g = grabs_.get();
  answering("register", [g](shell::App& app, const ServiceArgs& a, auto&) -> Result<Json> {
    const auto texts = a.texts("shortcuts");
    if (auto opened = g->open(app); !opened) return Error{opened.error()};
    std::vector<std::pair<std::string, ShortcutKeys>> parsed;
    for (const auto& text : texts) {
      auto keys = parse_shortcut(text);
      if (!keys) return Error{keys.error()};
      parsed.emplace_back(text, keys.value());
    }
    for (std::size_t i = 0; i < parsed.size(); ++i) {
      if (auto added = g->add(parsed[i].first, parsed[i].second); !added) {
        for (std::size_t j = 0; j < i; ++j) g->remove(parsed[j].second);
        return Error{added.error()};
      }
    }
    return Json(nullptr);
  });
  answering("unregister", [g](shell::App& app, const ServiceArgs& a, auto&) -> Result<Json> {
    const auto texts = a.texts("shortcuts");
    if (auto opened = g->open(app); !opened) return Error{opened.error()};
    for (const auto& text : texts) {
      auto keys = parse_shortcut(text);
      if (!keys) return Error{keys.error()};
      g->remove(keys.value());
    }
    return Json(nullptr);
  });
  answering("unregister_all", [g](shell::App& app, auto&, auto&) -> Result<Json> {
    if (auto opened = g->open(app); !opened) return Error{opened.error()};
    while (!g->grabs.empty()) g->remove(g->grabs.begin()->first);
    return Json(nullptr);
  });
  answering("is_registered", [g](shell::App& app, const ServiceArgs& a, auto&) -> Result<Json> {
    const auto text = a.text("shortcut");
    if (auto opened = g->open(app); !opened) return Error{opened.error()};
    auto keys = parse_shortcut(text);
    if (!keys) return Error{keys.error()};
    return Json(g->grabs.count(keys.value()) > 0);
  });
}

GlobalShortcutService::~GlobalShortcutService() = default;

}  // namespace calyphon::services
