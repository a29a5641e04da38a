/*
 * Decodes one image with a pixbuf loader and scales it down to each standard icon size that fits
 * its shorter side. That list is handed to GTK as the default icon of the windows opened
 * afterwards.
 */
#include "shell/gtk/app_icon.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace calyphon::shell::gtk {
namespace {

Pixbuf decoded(std::string_view image) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  const bool read =
      gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(image.data()), image.size(), nullptr);
  // Closed in every case: a loader left open warns when it is finalized.
  const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
  // The pixbuf belongs to the loader, so a reference of its own is taken before the loader is
  // released.
  GdkPixbuf* pixbuf = read && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  Pixbuf owned(pixbuf ? GDK_PIXBUF(g_object_ref(pixbuf)) : nullptr);
  g_object_unref(loader);
  return owned;
}

}  // namespace

std::vector<Pixbuf> icon_sizes(std::string_view image) {
  std::vector<Pixbuf> icons;
  Pixbuf source = decoded(image);
  if (!source) return icons;
  const int side = std::min(gdk_pixbuf_get_width(source.get()), gdk_pixbuf_get_height(source.get()));
  for (int size : kIconSizes) {
    // kIconSizes ascends, so the first size over the shorter side ends the loop; a 100×100 logo
    // gives 16, 32, 48 and 64.
    if (size > side) break;
    if (GdkPixbuf* icon = gdk_pixbuf_scale_simple(source.get(), size, size, GDK_INTERP_HYPER)) icons.emplace_back(icon);
  }
  return icons;
}

bool use_as_window_icon(std::string_view image) {
  std::vector<Pixbuf> icons = icon_sizes(image);
  if (icons.empty()) return false;
  GList* list = nullptr;
  // The list only borrows the pointers; the vector still owns the pixbufs until this returns.
  for (const Pixbuf& icon : icons) list = g_list_append(list, icon.get());
  // GTK takes its own references.
  gtk_window_set_default_icon_list(list);
  g_list_free(list);
  return true;
}

}  // namespace calyphon::shell::gtk
