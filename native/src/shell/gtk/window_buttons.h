#pragma once
// The window buttons of a window whose page draws its own title strip: minimize, maximize and
// close, laid over the right end of the strip. The window has no frame of the window manager's,
// so there is one title bar only, the page's; the strip moves the window (the page asks for it)
// and the window frame's edges resize it.

#include <gtk/gtk.h>

namespace calyphon::shell::gtk {

// Puts `view` into `window` under a row of window buttons at its top right corner and makes the
// window undecorated. The row is only as wide as its buttons: the rest of the strip is the page's.
void lay_window_buttons_over(GtkWindow* window, GtkWidget* view);

}  // namespace calyphon::shell::gtk
