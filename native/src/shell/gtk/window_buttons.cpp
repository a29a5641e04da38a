#include "shell/gtk/window_buttons.h"

namespace calyphon::shell::gtk {
namespace {

// The page's strip is 36 px high. The colours read on the light and the dark themes alike: the
// toolkit does not know which one the page shows.
constexpr const char* kStyle = R"(
headerbar.calyphon-window-buttons {
  background: none; border: none; box-shadow: none;
  min-height: 36px; padding: 0 6px; margin: 0;
}
headerbar.calyphon-window-buttons button.titlebutton {
  min-height: 24px; min-width: 24px; padding: 0; margin: 0 1px;
  color: #94a3b8; background: none; border: none; box-shadow: none;
}
headerbar.calyphon-window-buttons button.titlebutton:hover { background: rgba(148, 163, 184, 0.2); }
headerbar.calyphon-window-buttons button.titlebutton.close:hover { background: #ef4444; color: #ffffff; }
)";

GtkCssProvider* style() {
  static GtkCssProvider* provider = [] {
    GtkCssProvider* p = gtk_css_provider_new();
    gtk_css_provider_load_from_data(p, kStyle, -1, nullptr);
    return p;
  }();
  return provider;
}

}  // namespace

void lay_window_buttons_over(GtkWindow* window, GtkWidget* view) {
  gtk_window_set_decorated(window, FALSE);

  GtkWidget* bar = gtk_header_bar_new();
  GtkHeaderBar* header = GTK_HEADER_BAR(bar);
  gtk_header_bar_set_show_close_button(header, TRUE);
  // Always at the right end, where the page leaves the strip free for them.
  gtk_header_bar_set_decoration_layout(header, ":minimize,maximize,close");
  // No title of the toolkit's: the page draws the window's title in its strip.
  gtk_header_bar_set_custom_title(header, gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0));
  GtkStyleContext* context = gtk_widget_get_style_context(bar);
  gtk_style_context_add_class(context, "calyphon-window-buttons");
  gtk_style_context_add_provider(context, GTK_STYLE_PROVIDER(style()), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // Style providers reach only the widget they are added to; the buttons are made later, by
  // the bar, so the provider goes to the screen for them (its rules name the bar's class only).
  gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(GTK_WIDGET(window)), GTK_STYLE_PROVIDER(style()),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  gtk_widget_set_halign(bar, GTK_ALIGN_END);
  gtk_widget_set_valign(bar, GTK_ALIGN_START);

  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(overlay), view);
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), bar);
  gtk_container_add(GTK_CONTAINER(window), overlay);
  gtk_widget_show_all(bar);
  gtk_widget_show(overlay);
}

}  // namespace calyphon::shell::gtk
