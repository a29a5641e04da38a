#pragma once
// A size for a shown toplevel asked of the window manager directly. The toolkit sends a size
// asked with gtk_window_resize only when it differs from the last one the toolkit itself sent,
// fitted to the window's limits; so once the window manager has given the window another size
// since (a late request landing after the user's resize), asking for that earlier size again does
// nothing, and the window stays as it is. Whole pixels; the window manager fits the size to the
// window's limits.

#include <gtk/gtk.h>

namespace calyphon::shell::gtk {

void ask_window_manager_for_size(GtkWidget* window, int width, int height);

}  // namespace calyphon::shell::gtk
