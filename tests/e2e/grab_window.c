/* Saves a rectangle of the X screen as the display shows it: grab_window X Y W H FILE, as PNG, or
 * as bare RGB rows when FILE ends in ".rgb" (for a test to compare pixels). With COUNT and PERIOD
 * (ms) after FILE it grabs COUNT frames PERIOD apart into FILE (".rgb"), one after another, as a
 * camera filming the screen would: how an animation eases shows frame by frame. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int write_rgb(GdkPixbuf* shot, FILE* out) {
  int width = gdk_pixbuf_get_width(shot), channels = gdk_pixbuf_get_n_channels(shot);
  const guchar* pixels = gdk_pixbuf_get_pixels(shot);
  for (int y = 0; y < gdk_pixbuf_get_height(shot); ++y) {
    const guchar* row = pixels + y * gdk_pixbuf_get_rowstride(shot);
    for (int x = 0; x < width; ++x) fwrite(row + x * channels, 1, 3, out);
  }
  return ferror(out) ? 1 : 0;
}

static GdkPixbuf* grab(char** argv) {
  return gdk_pixbuf_get_from_window(gdk_get_default_root_window(), atoi(argv[1]), atoi(argv[2]), atoi(argv[3]),
                                    atoi(argv[4]));
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc != 6 && argc != 8) return 2;
  if (argc == 8) {
    int count = atoi(argv[6]);
    gint64 period = atoi(argv[7]) * G_GINT64_CONSTANT(1000), start = g_get_monotonic_time();
    FILE* out = fopen(argv[5], "wb");
    if (!out) return 1;
    for (int i = 0; i < count; ++i) {
      gint64 due = start + i * period, now = g_get_monotonic_time();
      if (due > now) g_usleep((gulong)(due - now));
      GdkPixbuf* shot = grab(argv);
      if (!shot || write_rgb(shot, out)) return 1;
      g_object_unref(shot);
    }
    return fclose(out) == 0 ? 0 : 1;
  }
  GdkPixbuf* shot = grab(argv);
  if (!shot) return 1;
  if (g_str_has_suffix(argv[5], ".rgb")) {
    FILE* out = fopen(argv[5], "wb");
    if (!out) return 1;
    if (write_rgb(shot, out)) return 1;
    return fclose(out) == 0 ? 0 : 1;
  }
  GError* error = NULL;
  if (!gdk_pixbuf_save(shot, argv[5], "png", &error, NULL)) {
    g_printerr("%s\n", error->message);
    return 1;
  }
  return 0;
}
