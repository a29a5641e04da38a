#pragma once
// The screen as the desktop lays it out: its monitors, the pointer and the desktop's theme. In
// desktop pixels, called on the event-loop thread. Without a display there are no monitors and no
// pointer, and the theme is light.

#include <optional>
#include <string>
#include <vector>

namespace calyphon::shell {

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool contains(int px, int py) const { return px >= x && px - x < width && py >= y && py - y < height; }
};

struct Monitor {
  std::optional<std::string> name;  // the model, when the monitor reports one
  ScreenRect geometry;
  ScreenRect work_area;  // the geometry less the desktop's panels and docks
  int scale_factor = 1;
};

struct PointerPosition {
  int x = 0;
  int y = 0;
};

// Whether the program has a display whose monitors it can ask about.
bool has_screen();
// Every monitor, in the desktop's order.
std::vector<Monitor> monitors();
// The primary monitor, or the first when the desktop names none.
std::optional<Monitor> primary_monitor();
// The monitor nearest the point: the one holding it, else the closest.
std::optional<Monitor> monitor_nearest(int x, int y);
std::optional<PointerPosition> pointer_position();
// Whether the desktop asks for dark windows: its preference, or a theme whose name says "dark".
bool prefers_dark_theme();

}  // namespace calyphon::shell
