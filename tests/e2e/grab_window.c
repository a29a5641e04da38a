/* Saves a rectangle of the X screen as PNG, as the display shows it: grab_window X Y W H FILE. */
#include <gtk/gtk.h>
#include <stdlib.h>

int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  if (argc != 6) return 2;
  GdkPixbuf *shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), atoi(argv[1]), atoi(argv[2]),
                                               atoi(argv[3]), atoi(argv[4]));
  if (!shot) return 1;
  GError *error = NULL;
  if (!gdk_pixbuf_save(shot, argv[5], "png", &error, NULL)) {
    g_printerr("%s\n", error->message);
    return 1;
  }
  return 0;
}
