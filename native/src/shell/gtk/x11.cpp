/*
 * Gives the shell raw X11 access through GDK: the Xlib display, a count of X errors raised by some
 * work, and filters that see every native event before GDK and may swallow it.
 */
#include "shell/x11.h"

#include <gdk/gdkx.h>

namespace calyphon::shell {

_XDisplay* x11_display() {
  GdkDisplay* display = gdk_display_get_default();
  // Null when there is no default display or GDK runs on another backend.
  if (!display || !GDK_IS_X11_DISPLAY(display)) return nullptr;
  return GDK_DISPLAY_XDISPLAY(display);
}

int x11_errors_during(const std::function<void()>& work) {
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  work();
  // Zero when the work raised no X error, else the error's code.
  return gdk_x11_display_error_trap_pop(display);
}

namespace {

GdkFilterReturn filter_event(GdkXEvent* native, GdkEvent*, gpointer data) {
  const auto& filter = *static_cast<const X11EventFilter::Filter*>(data);
  return filter(*static_cast<const XEvent*>(native)) ? GDK_FILTER_REMOVE : GDK_FILTER_CONTINUE;
}

}  // namespace

std::unique_ptr<X11EventFilter> X11EventFilter::add(Filter filter) {
  std::unique_ptr<X11EventFilter> added(new X11EventFilter(std::move(filter)));
  // The filter's address is the callback data, so it must stay fixed; the destructor removes the
  // same pair.
  gdk_window_add_filter(nullptr, &filter_event, &added->filter_);
  return added;
}

X11EventFilter::~X11EventFilter() { gdk_window_remove_filter(nullptr, &filter_event, &filter_); }

}  // namespace calyphon::shell
