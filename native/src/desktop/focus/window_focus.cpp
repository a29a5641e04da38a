/*
 * Answers and acts on focus among the program's windows; every move goes through bring_forward, so
 * all share its order.
 */
#include "desktop/focus/window_focus.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "desktop/focus/bring_forward.h"

namespace calyphon::desktop {

bool any_window_focused(shell::App& app, const shell::Window* except) {
  for (const auto& window : app.windows()) {
    if (window.get() != except && window->is_focused()) return true;
  }
  return false;
}

Status focus_window(shell::App& app, std::string_view label) {
  auto window = app.window(label);
  if (!window) return Error{"Window not found"};
  bring_forward(*window);
  return Ok{};
}

void cycle_windows(shell::App& app) {
  auto windows = app.windows();
  // With a single window, the cycle could only refocus that same window.
  if (windows.size() < 2) return;
  // std::string compares by unsigned bytes, which is the order the user sees the cycle in.
  std::sort(windows.begin(), windows.end(), [](const auto& a, const auto& b) { return a->label() < b->label(); });
  // Stays 0 when no window reports the focus, so the first label comes forward; with three windows
  // and the last one focused, (2 + 1) % 3 wraps to index 0.
  std::size_t target = 0;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    if (windows[i]->is_focused()) {
      target = (i + 1) % windows.size();
      break;
    }
  }
  bring_forward(*windows[target]);
}

}  // namespace calyphon::desktop
