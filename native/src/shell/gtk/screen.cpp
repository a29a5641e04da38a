/*
 * Reads monitors, the pointer and the theme preference from GDK's default display. With no
 * display, each query answers empty or false.
 */
#include "shell/screen.h"

#include <gtk/gtk.h>

#include <string>

namespace calyphon::shell {
namespace {

ScreenRect rect(const GdkRectangle& r) { return {r.x, r.y, r.width, r.height}; }

Monitor monitor_of(GdkMonitor* monitor) {
  GdkRectangle geometry, work;
  gdk_monitor_get_geometry(monitor, &geometry);
  gdk_monitor_get_workarea(monitor, &work);
  const char* model = gdk_monitor_get_model(monitor);
  // A monitor may report no model name; it then becomes an empty optional.
  return {model ? std::optional<std::string>(model) : std::nullopt, rect(geometry), rect(work),
          gdk_monitor_get_scale_factor(monitor)};
}

}  // namespace

bool has_screen() { return gdk_display_get_default() != nullptr; }

std::vector<Monitor> monitors() {
  GdkDisplay* display = gdk_display_get_default();
  std::vector<Monitor> all;
  if (!display) return all;
  // Indices run from 0 to the count GDK reports, in GDK's order.
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
    all.push_back(monitor_of(gdk_display_get_monitor(display, i)));
  return all;
}

std::optional<Monitor> primary_monitor() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return std::nullopt;
  GdkMonitor* m = gdk_display_get_primary_monitor(display);
  // Without a monitor marked primary, the first one is taken.
  if (!m) m = gdk_display_get_monitor(display, 0);
  if (!m) return std::nullopt;
  return monitor_of(m);
}

std::optional<Monitor> monitor_nearest(int x, int y) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return std::nullopt;
  // GDK answers a nearby monitor even for a point outside them all.
  GdkMonitor* m = gdk_display_get_monitor_at_point(display, x, y);
  if (!m) return std::nullopt;
  return monitor_of(m);
}

std::optional<PointerPosition> pointer_position() {
  GdkDisplay* display = gdk_display_get_default();
  GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  if (!pointer) return std::nullopt;
  PointerPosition p;
  gdk_device_get_position(pointer, nullptr, &p.x, &p.y);
  return p;
}

bool prefers_dark_theme() {
  GtkSettings* settings = gtk_settings_get_default();
  if (!settings) return false;
  gboolean prefer_dark = FALSE;
  gchar* theme = nullptr;
  // The theme name comes back as a new copy, freed right below.
  g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name", &theme, nullptr);
  std::string name = theme ? theme : "";
  g_free(theme);
  // Lowercased so any casing matches: "Adwaita-Dark" and "Adwaita-dark" both contain "dark" and
  // count as dark even without the explicit preference.
  for (auto& c : name) c = static_cast<char>(g_ascii_tolower(c));
  return prefer_dark || name.find("dark") != std::string::npos;
}

}  // namespace calyphon::shell
