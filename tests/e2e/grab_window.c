/* Saves a rectangle of the X screen as the display shows it: grab_window X Y W H FILE, as PNG, or
 * as bare RGB rows when FILE ends in ".rgb" (for a test to compare pixels). */
#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc != 6) return 2;
  GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), atoi(argv[1]), atoi(argv[2]),
                                               atoi(argv[3]), atoi(argv[4]));
  if (!shot) return 1;
  if (g_str_has_suffix(argv[5], ".rgb")) {
    FILE* out = fopen(argv[5], "wb");
    if (!out) return 1;
    int width = gdk_pixbuf_get_width(shot), channels = gdk_pixbuf_get_n_channels(shot);
    const guchar* pixels = gdk_pixbuf_get_pixels(shot);
    for (int y = 0; y < gdk_pixbuf_get_height(shot); ++y) {
      const guchar* row = pixels + y * gdk_pixbuf_get_rowstride(shot);
      for (int x = 0; x < width; ++x) fwrite(row + x * channels, 1, 3, out);
    }
    return fclose(out) == 0 ? 0 : 1;
  }
  GError* error = NULL;
  if (!gdk_pixbuf_save(shot, argv[5], "png", &error, NULL)) {
    g_printerr("%s\n", error->message);
    return 1;
  }
  return 0;
}
