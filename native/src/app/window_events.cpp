#include "app/window_events.h"

#include "desktop/focus/window_focus.h"

namespace calyphon::app {

void handle_window_event(shell::App& app, shell::Window& window, shell::WindowEvent& event) {
  using Kind = shell::WindowEvent::Kind;
  switch (event.kind) {
    case Kind::CloseRequested:
      // The close goes ahead; other windows simply close and the program carries on.
      if (window.label() == "main") app.exit(0);
      break;
    case Kind::Focused:
      app.emit("app-focus-changed", Json(true));
      break;
    case Kind::Unfocused:
      // A move between two of our windows arrives as this loss first and the gain after it, so
      // the last event of the move says true. The losing window is not asked: it may still
      // answer from before the loss.
      app.emit("app-focus-changed", Json(desktop::any_window_focused(app, &window)));
      break;
    case Kind::Destroyed:
      break;
  }
}

}  // namespace calyphon::app
