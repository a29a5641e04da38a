#include "shell/gtk/popup_menu.h"

#include "shell/gtk/accelerator.h"

namespace calyphon::shell::gtk {
namespace {

struct Showing {
  GMainLoop* loop;
  std::optional<std::string> chosen;
};

constexpr const char* kIdKey = "calyphon-menu-id";

void on_activate(GtkMenuItem* item, gpointer data) {
  static_cast<Showing*>(data)->chosen = static_cast<const char*>(g_object_get_data(G_OBJECT(item), kIdKey));
}

void on_deactivate(GtkMenuShell*, gpointer data) { g_main_loop_quit(static_cast<Showing*>(data)->loop); }

GtkWidget* make_row(const MenuItem& row) {
  if (row.kind == MenuItem::Kind::Separator) return gtk_separator_menu_item_new();
  GtkWidget* item = row.kind == MenuItem::Kind::Check ? gtk_check_menu_item_new_with_label(row.label.c_str())
                                                      : gtk_menu_item_new_with_label(row.label.c_str());
  if (row.kind == MenuItem::Kind::Check) gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), row.checked);
  gtk_widget_set_sensitive(item, row.enabled);
  if (row.accelerator) {
    if (auto accel = parse_accelerator(*row.accelerator))
      gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(item))), accel->key, accel->modifiers);
  }
  g_object_set_data_full(G_OBJECT(item), kIdKey, g_strdup(row.id.c_str()), g_free);
  return item;
}

// The event the menu is popped up for: the one being handled, or, for a request from the page
// (a bridge message, not an input event), a right button press at the pointer. GTK takes its
// seat and time from it, and complains on standard error when there is none.
GdkEvent* trigger_event(GdkWindow* surface, GdkDevice* pointer, int x, int y) {
  if (GdkEvent* current = gtk_get_current_event()) return current;
  GdkEvent* press = gdk_event_new(GDK_BUTTON_PRESS);
  press->button.window = GDK_WINDOW(g_object_ref(surface));
  press->button.time = GDK_CURRENT_TIME;
  press->button.x = x;
  press->button.y = y;
  press->button.button = GDK_BUTTON_SECONDARY;
  gdk_event_set_device(press, pointer);
  return press;
}

}  // namespace

Result<std::optional<std::string>> run_popup_menu(GtkWidget* window, const Menu& menu) {
  GdkWindow* surface = gtk_widget_get_window(window);
  if (surface == nullptr || !gtk_widget_get_visible(window))
    return Error{"the menu cannot be shown: the window is not on screen"};
  if (menu.empty()) return std::optional<std::string>{};

  Showing showing{g_main_loop_new(nullptr, FALSE), std::nullopt};
  GtkWidget* popup = gtk_menu_new();
  for (const MenuItem& row : menu) {
    GtkWidget* item = make_row(row);
    if (row.kind != MenuItem::Kind::Separator) g_signal_connect(item, "activate", G_CALLBACK(on_activate), &showing);
    gtk_menu_shell_append(GTK_MENU_SHELL(popup), item);
  }
  gtk_widget_show_all(popup);
  gtk_menu_attach_to_widget(GTK_MENU(popup), window, nullptr);
  g_signal_connect(popup, "deactivate", G_CALLBACK(on_deactivate), &showing);

  // A one-pixel rectangle at the pointer places the menu where a right click would.
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(window)));
  int x = 0, y = 0;
  gdk_window_get_device_position(surface, pointer, &x, &y, nullptr);
  GdkRectangle at{x, y, 1, 1};
  GdkEvent* trigger = trigger_event(surface, pointer, x, y);
  gtk_menu_popup_at_rect(GTK_MENU(popup), surface, &at, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, trigger);
  gdk_event_free(trigger);

  Result<std::optional<std::string>> outcome = std::optional<std::string>{};
  if (gtk_widget_get_visible(popup)) {
    // Activating a row deactivates the menu first and activates the row in the same dispatch,
    // so the choice is recorded before the nested loop returns.
    g_main_loop_run(showing.loop);
    outcome = showing.chosen;
  } else {
    outcome = Error{"the menu could not be shown"};
  }
  g_signal_handlers_disconnect_by_data(popup, &showing);
  gtk_widget_destroy(popup);
  g_main_loop_unref(showing.loop);
  return outcome;
}

}  // namespace calyphon::shell::gtk
