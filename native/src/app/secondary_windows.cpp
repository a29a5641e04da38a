#include "app/secondary_windows.h"

#include "desktop/focus/bring_forward.h"

namespace calyphon::app {
namespace {

shell::WindowSettings secondary_window(std::string label, std::string url, std::string title, shell::Size size,
                                       shell::Size min_size) {
  shell::WindowSettings settings;
  settings.label = std::move(label);
  settings.url = std::move(url);
  // What the window manager, the task bar and the window switcher show; the page draws its own
  // title in its title strip.
  settings.title = std::move(title);
  settings.inner_size = size;
  settings.min_size = min_size;
  settings.resizable = true;
  settings.decorations = true;
  settings.shadow = true;
  settings.transparent = true;
  // The page's own title strip is the only title bar: the window buttons are laid over it.
  settings.title_bar_style = shell::WindowSettings::TitleBarStyle::Overlay;
  return settings;
}

// Brings the window `settings.label` forward when it is open, else creates it. A call running
// alongside may create it between the lookup and the creation; its window is then used as if it
// had been found, so two quick calls still leave one window.
template <class OnOpen>
Status show_or_create(shell::App& app, const shell::WindowSettings& settings, OnOpen on_open) {
  if (auto window = app.window(settings.label)) {
    on_open(*window);
    return Ok{};
  }
  auto created = app.create_window(settings);
  if (created) return Ok{};
  if (auto window = app.window(settings.label)) {
    on_open(*window);
    return Ok{};
  }
  return Error{created.error()};
}

}  // namespace

std::string percent_encode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                c == '_' || c == '~';
    if (kept) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

Status open_settings_window(shell::App& app) {
  auto settings =
      secondary_window("settings", "index.html?window=settings", "Calyphon Settings", {760, 800}, {670, 600});
  settings.max_width = 1060;
  settings.max_height = 1200;
  return show_or_create(app, settings, [](shell::Window& window) { desktop::bring_forward(window); });
}

Status open_tag_editor(shell::App& app, const std::string& path) {
  auto settings = secondary_window("tag_editor", "index.html?window=tag_editor&path=" + percent_encode(path),
                                   "Calyphon Tag Editor", {600, 700}, {400, 500});
  // An open editor keeps its first URL; its page switches files on the event.
  return show_or_create(app, settings, [&](shell::Window& window) {
    desktop::bring_forward(window);
    app.emit("change-track", Json(path));
  });
}

}  // namespace calyphon::app
