#pragma once
// The frontmost application on an X11 desktop (XWayland included), told by the window manager's
// _NET_ACTIVE_WINDOW. The identifier is the active window's id in decimal; a window of this very
// process reads as the program's bundle identifier, so it is never taken for another program.
// Every call opens its own short connection, so calls from worker threads never share Xlib or
// GDK state with the event loop.

#include <string>

#include "desktop/focus/frontmost_app.h"

namespace calyphon::desktop {

class EwmhFrontmostApp final : public FrontmostApp {
 public:
  std::string identifier() override;
  // Sends the window manager the EWMH activation request for the window `identifier` names; an
  // identifier that is not a window id, or no X display, does nothing.
  void activate(const std::string& identifier) override;
};

}  // namespace calyphon::desktop
