/*
 * Answers the page's "window" commands, one handler per command name. Most are wrapped by
 * on_window, which first finds the target window from the optional label or the calling window and
 * rejects unknown labels. Queries read either the window directly or a fresh WindowFacts snapshot
 * of it, and requests answer null or their error through done. Size arguments are checked against
 * the 16-bit range before they reach the window, and monitor queries answer "not available" when
 * there is no screen.
 */
#include "services/window_service.h"

#include <memory>
#include <string>

#include "shell/quoted_input.h"
#include "shell/screen.h"

namespace calyphon::services {
namespace {

using shell::Window;

// A named label that no window carries is an error; it never falls back to the calling window.
Result<std::shared_ptr<Window>> target(shell::App& app, const ServiceArgs& a, shell::Request& r) {
  auto label = a.optional_text("label");
  if (!label) return r.window_handle();
  if (auto w = app.window(*label)) return w;
  return Error{"window not found: " + *label};
}

Json size_json(shell::Size s) { return {{"width", s.width}, {"height", s.height}}; }
// Window sizes go to the page in physical pixels, as the desktop measures them; the page divides
// by the scale factor itself. Sizes the page sends are logical.
Json physical_size_json(const Window& w, shell::Size s) {
  // Example: an 800×600 logical size at scale factor 1.5 is sent as 1200×900.
  double scale = w.scale_factor();
  return size_json({s.width * scale, s.height * scale});
}
Json position_json(shell::Position p) { return {{"x", p.x}, {"y", p.y}}; }
Json rect_json(const shell::ScreenRect& r) {
  return {{"position", {{"x", r.x}, {"y", r.y}}}, {"size", {{"width", r.width}, {"height", r.height}}}};
}

// An absent monitor becomes JSON null. A monitor without a name still gets the "name" key, set to
// null, so the page always sees the same shape.
Json monitor_json(const std::optional<shell::Monitor>& monitor) {
  if (!monitor) return nullptr;
  Json m = rect_json(monitor->geometry);
  m["name"] = monitor->name ? Json(*monitor->name) : Json(nullptr);
  m["scaleFactor"] = monitor->scale_factor;
  m["workArea"] = rect_json(monitor->work_area);
  return m;
}

// X11 measures windows and places them in 16 bits; a number outside that is no window's.
constexpr double kLargestCoordinate = 32767;

// A size from `key` whose sides lie in [smallest, kLargestCoordinate] logical pixels.
shell::Size size_arg(const ServiceArgs& a, const char* key, double smallest) {
  // Both members must be present and numeric before they are read as doubles.
  const Json& v = a.value(key);
  if (!v.is_object() || !v.contains("width") || !v.contains("height") || !v["width"].is_number() ||
      !v["height"].is_number())
    a.fail(key, "expected {width, height}, found " + shell::quoted_json(v));
  const shell::Size size{v["width"].get<double>(), v["height"].get<double>()};
  // Example: with smallest 1, {width: 0.5, height: 100} fails on the width, and {width: 40000,
  // height: 100} fails as past 32767.
  for (double side : {size.width, size.height})
    if (!(side >= smallest && side <= kLargestCoordinate))  // NaN fails both
      a.fail(key, "width and height must lie between " + Json(smallest).dump() + " and " +
                      Json(kLargestCoordinate).dump() + ", found " + shell::quoted_json(v));
  return size;
}

// A screen coordinate from `key`: any whole-pixel number an int holds.
int coordinate_arg(const ServiceArgs& a, const char* key) {
  const double value = a.f64(key);
  // kLimit is the largest int. The cast then truncates toward zero: 10.9 gives 10 and -10.9 gives
  // -10.
  constexpr double kLimit = 2147483647.0;
  if (!(value >= -kLimit && value <= kLimit)) a.fail(key, "expected a screen coordinate, found " + Json(value).dump());
  return static_cast<int>(value);
}

// Turns a request's status into the null answer every request command gives, or into its error.
Result<Json> done(const Status& s) {
  if (!s) return Error{s.error()};
  return Json(nullptr);
}

// A command on one window: finds it, then runs `body`.
template <class F>
CommandService::Answering on_window(F body) {
  // The body gets the found window and the arguments, so it can read any parameters of its own.
  return [body](shell::App& app, const ServiceArgs& a, shell::Request& r) -> Result<Json> {
    auto w = target(app, a, r);
    if (!w) return Error{w.error()};
    return body(*w.value(), a);
  };
}

// A yes/no query answered from the window's facts.
CommandService::Answering fact(bool shell::WindowFacts::*flag) {
  // `flag` points to a bool member of WindowFacts, so this one helper serves every yes/no query
  // the facts hold; each call fetches the facts anew.
  return on_window([flag](Window& w, const ServiceArgs&) -> Result<Json> {
    auto f = w.facts();
    if (!f) return Error{f.error()};
    return Json(f.value().*flag);
  });
}

}  // namespace

WindowService::WindowService() : CommandService("window") {
  // These four ask the window itself rather than its facts.
  answering("is_always_on_top", on_window([](Window& w, auto&) -> Result<Json> { return Json(w.is_always_on_top()); }));
  answering("is_focused", on_window([](Window& w, auto&) -> Result<Json> { return Json(w.is_focused()); }));
  answering("is_minimized", on_window([](Window& w, auto&) -> Result<Json> { return Json(w.is_minimized()); }));
  answering("is_visible", on_window([](Window& w, auto&) -> Result<Json> { return Json(w.is_visible()); }));
  answering("is_closable", fact(&shell::WindowFacts::closable));
  answering("is_decorated", fact(&shell::WindowFacts::decorated));
  answering("is_enabled", fact(&shell::WindowFacts::enabled));
  answering("is_fullscreen", fact(&shell::WindowFacts::fullscreen));
  answering("is_maximizable", fact(&shell::WindowFacts::maximizable));
  answering("is_maximized", fact(&shell::WindowFacts::maximized));
  answering("is_minimizable", fact(&shell::WindowFacts::minimizable));
  answering("is_resizable", fact(&shell::WindowFacts::resizable));

  answering("inner_size", on_window([](Window& w, auto&) -> Result<Json> {
              auto s = w.inner_size();
              if (!s) return Error{s.error()};
              return physical_size_json(w, s.value());
            }));
  answering("outer_size", on_window([](Window& w, auto&) -> Result<Json> {
              // The outer size comes from the facts, while the inner size comes from inner_size();
              // both are scaled to physical pixels.
              auto f = w.facts();
              if (!f) return Error{f.error()};
              return physical_size_json(w, f.value().outer_size);
            }));
  answering("inner_position", on_window([](Window& w, auto&) -> Result<Json> {
              auto f = w.facts();
              if (!f) return Error{f.error()};
              // Positions are passed on as the facts hold them, without the scale factor that
              // sizes get.
              return position_json(f.value().inner_position);
            }));
  answering("outer_position", on_window([](Window& w, auto&) -> Result<Json> {
              auto f = w.facts();
              if (!f) return Error{f.error()};
              return position_json(f.value().outer_position);
            }));
  answering("title", on_window([](Window& w, auto&) -> Result<Json> {
              auto f = w.facts();
              if (!f) return Error{f.error()};
              return Json(f.value().title);
            }));
  answering("scale_factor", on_window([](Window& w, auto&) -> Result<Json> { return Json(w.scale_factor()); }));
  // The theme follows the desktop's preference, not the window's; the lookup still rejects an
  // unknown label.
  answering("theme", on_window([](Window&, auto&) -> Result<Json> {
              return Json(shell::prefers_dark_theme() ? "dark" : "light");
            }));
  answering("get_all_windows", [](shell::App& app, auto&, auto&) -> Result<Json> {
    Json labels = Json::array();
    for (const auto& w : app.windows()) labels.push_back(w->label());
    return labels;
  });

  answering("close", on_window([](Window& w, auto&) { return done(w.close()); }));
  answering("minimize", on_window([](Window& w, auto&) { return done(w.minimize()); }));
  answering("maximize", on_window([](Window& w, auto&) { return done(w.set_maximized(true)); }));
  answering("unmaximize", on_window([](Window& w, auto&) { return done(w.set_maximized(false)); }));
  // Toggles by reading `maximized` from the facts and asking for the opposite.
  answering("internal_toggle_maximize", on_window([](Window& w, auto&) -> Result<Json> {
              auto f = w.facts();
              if (!f) return Error{f.error()};
              return done(w.set_maximized(!f.value().maximized));
            }));
  answering("start_dragging", on_window([](Window& w, auto&) { return done(w.start_dragging()); }));
  answering("set_always_on_top", on_window([](Window& w, const ServiceArgs& a) {
              // A missing or null value falls back: always-on-top turns off here, and
              // set_resizable below turns resizing on.
              return done(w.set_always_on_top(a.flag("value", false)));
            }));
  answering("set_resizable",
            on_window([](Window& w, const ServiceArgs& a) { return done(w.set_resizable(a.flag("value", true))); }));
  answering("set_size", on_window([](Window& w, const ServiceArgs& a) -> Result<Json> {
              // A set size needs sides of at least 1 logical pixel, while the min and max limits
              // below allow 0.
              return done(w.set_size(size_arg(a, "value", 1)));
            }));
  // One loop registers both limit commands, and `min` is captured by value so each handler knows
  // which one it is. A null value passes an empty optional to the window.
  for (const char* command : {"set_min_size", "set_max_size"}) {
    const bool min = std::string(command) == "set_min_size";
    answering(command, on_window([min](Window& w, const ServiceArgs& a) -> Result<Json> {
                std::optional<shell::Size> limit;
                if (!a.value("value").is_null()) limit = size_arg(a, "value", 0);
                return done(min ? w.set_min_size(limit) : w.set_max_size(limit));
              }));
  }

  answering("available_monitors", [](auto&, auto&, auto&) -> Result<Json> {
    if (!shell::has_screen()) return not_available("window", "available_monitors");
    Json list = Json::array();
    for (const shell::Monitor& m : shell::monitors()) list.push_back(monitor_json(m));
    return list;
  });
  answering("primary_monitor", [](auto&, auto&, auto&) -> Result<Json> {
    if (!shell::has_screen()) return not_available("window", "primary_monitor");
    return monitor_json(shell::primary_monitor());
  });
  answering("monitor_from_point", [](auto&, const ServiceArgs& a, auto&) -> Result<Json> {
    // The coordinates are checked before the screen, so a bad argument is reported even where
    // there is no screen.
    const int x = coordinate_arg(a, "x");
    const int y = coordinate_arg(a, "y");
    if (!shell::has_screen()) return not_available("window", "monitor_from_point");
    for (const shell::Monitor& m : shell::monitors())
      if (m.geometry.contains(x, y)) return monitor_json(m);
    return Json(nullptr);
  });
  answering("current_monitor", on_window([](Window& w, auto&) -> Result<Json> {
              if (!shell::has_screen()) return not_available("window", "current_monitor");
              auto f = w.facts();
              if (!f) return Error{f.error()};
              const auto& p = f.value().outer_position;
              const auto& s = f.value().outer_size;
              // The window's centre picks the monitor: at outer position (100, 50) with outer size
              // 800×600, the point asked about is (500, 350).
              return monitor_json(
                  shell::monitor_nearest(static_cast<int>(p.x + s.width / 2), static_cast<int>(p.y + s.height / 2)));
            }));
  answering("cursor_position", [](auto&, auto&, auto&) -> Result<Json> {
    auto pointer = shell::pointer_position();
    // With no pointer position the answer is "not available", not null.
    if (!pointer) return not_available("window", "cursor_position");
    return Json{{"x", pointer->x}, {"y", pointer->y}};
  });
}

}  // namespace calyphon::services
