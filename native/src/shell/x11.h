#pragma once
// The toolkit's own X11 connection, for the code that speaks X11 itself (the system-wide key
// grabs). Everything here is called on the event-loop thread.

#include <functional>
#include <memory>

struct _XDisplay;  // Xlib's Display
union _XEvent;     // Xlib's XEvent

namespace calyphon::shell {

// The X display the windows are shown on; null when the program runs on none.
_XDisplay* x11_display();

// Runs `work`, which makes X requests and waits for their answers (XSync), with X errors caught
// instead of ending the program; answers the first error's code, 0 when there was none.
int x11_errors_during(const std::function<void()>& work);

// Shows every X event the toolkit receives to `filter` before the toolkit handles it; an event
// for which it answers true goes no further. It does so until the filter is destroyed.
class X11EventFilter {
 public:
  using Filter = std::function<bool(const _XEvent&)>;
  static std::unique_ptr<X11EventFilter> add(Filter filter);
  ~X11EventFilter();
  X11EventFilter(const X11EventFilter&) = delete;
  X11EventFilter& operator=(const X11EventFilter&) = delete;

 private:
  explicit X11EventFilter(Filter filter) : filter_(std::move(filter)) {}
  Filter filter_;
};

}  // namespace calyphon::shell
