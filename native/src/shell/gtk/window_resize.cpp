#include "shell/gtk/window_resize.h"

namespace calyphon::shell::gtk {

void ask_window_manager_for_size(GtkWidget* window, int width, int height) {
  // The toolkit takes the answer in as it takes in a resize by the user.
  if (GdkWindow* surface = gtk_widget_get_window(window)) gdk_window_resize(surface, width, height);
}

}  // namespace calyphon::shell::gtk
