#pragma once
// "window": the page's window queries and requests. Every command takes `label` (the window to
// act on; the calling window when absent) and answers in logical pixels.
//   is_always_on_top, is_closable, is_decorated, is_enabled, is_focused, is_fullscreen,
//   is_maximizable, is_maximized, is_minimizable, is_minimized, is_resizable, is_visible -> bool
//   inner_size, outer_size -> {width, height}       inner_position, outer_position -> {x, y}
//   scale_factor -> number    title -> text          theme -> "light" or "dark"
//   get_all_windows -> [label, ..]
//   close, minimize, maximize, unmaximize, internal_toggle_maximize, start_dragging -> null
//   set_always_on_top {value: bool}, set_resizable {value: bool} -> null
//   set_size {value: {width, height}}, set_min_size / set_max_size {value: {width, height} | null} -> null
//   available_monitors -> [Monitor, ..]; current_monitor, primary_monitor -> Monitor | null
//   monitor_from_point {x, y} -> Monitor | null     cursor_position -> {x, y}
// Monitor: {name, position: {x, y}, size: {width, height}, scaleFactor,
//           workArea: {position: {x, y}, size: {width, height}}}

#include "services/command_service.h"

namespace calyphon::services {

class WindowService : public CommandService {
 public:
  WindowService();
};

}  // namespace calyphon::services
