#include "shell/gtk/window_frame.h"

namespace calyphon::shell::gtk {
namespace {

constexpr guint kPrimary = GDK_BUTTON_PRIMARY;

GdkWindowEdge gdk_edge(ResizeEdge edge) {
  switch (edge) {
    case ResizeEdge::NorthWest:
      return GDK_WINDOW_EDGE_NORTH_WEST;
    case ResizeEdge::North:
      return GDK_WINDOW_EDGE_NORTH;
    case ResizeEdge::NorthEast:
      return GDK_WINDOW_EDGE_NORTH_EAST;
    case ResizeEdge::West:
      return GDK_WINDOW_EDGE_WEST;
    case ResizeEdge::East:
      return GDK_WINDOW_EDGE_EAST;
    case ResizeEdge::SouthWest:
      return GDK_WINDOW_EDGE_SOUTH_WEST;
    case ResizeEdge::South:
      return GDK_WINDOW_EDGE_SOUTH;
    case ResizeEdge::SouthEast:
      return GDK_WINDOW_EDGE_SOUTH_EAST;
  }
  return GDK_WINDOW_EDGE_SOUTH_EAST;
}

const char* cursor_name(ResizeEdge edge) {
  switch (edge) {
    case ResizeEdge::NorthWest:
      return "nw-resize";
    case ResizeEdge::North:
      return "n-resize";
    case ResizeEdge::NorthEast:
      return "ne-resize";
    case ResizeEdge::West:
      return "w-resize";
    case ResizeEdge::East:
      return "e-resize";
    case ResizeEdge::SouthWest:
      return "sw-resize";
    case ResizeEdge::South:
      return "s-resize";
    case ResizeEdge::SouthEast:
      return "se-resize";
  }
  return "default";
}

}  // namespace

WindowFrame::WindowFrame(GtkWindow* window, WebKitWebView* view) : window_(window), view_(view) {
  // Connected before the view's own handlers run, so a press on an edge never reaches the page.
  g_signal_connect(view_, "button-press-event", G_CALLBACK(on_press), this);
  g_signal_connect(view_, "button-release-event", G_CALLBACK(on_release), this);
  g_signal_connect(view_, "motion-notify-event", G_CALLBACK(on_motion), this);
}

std::optional<ResizeEdge> WindowFrame::edge_at(double x, double y) const {
  if (gtk_window_get_decorated(window_) || !gtk_window_get_resizable(window_)) return std::nullopt;
  GtkWidget* view = GTK_WIDGET(view_);
  return resize_edge_at(x, y, gtk_widget_get_allocated_width(view), gtk_widget_get_allocated_height(view));
}

void WindowFrame::show_edge(std::optional<ResizeEdge> edge) {
  if (edge == shown_edge_) return;
  shown_edge_ = edge;
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(view_));
  if (!surface) return;
  // Leaving the band gives the arrow back; the page sets its own cursor on its next change.
  GdkCursor* cursor = edge ? gdk_cursor_new_from_name(gdk_window_get_display(surface), cursor_name(*edge)) : nullptr;
  gdk_window_set_cursor(surface, cursor);
  if (cursor) g_object_unref(cursor);
}

void WindowFrame::begin_move() {
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window_))));
  GdkModifierType buttons = static_cast<GdkModifierType>(0);
  gdk_device_get_state(pointer, gtk_widget_get_window(GTK_WIDGET(view_)), nullptr, &buttons);
  // A click is over before the page's request arrives: a move started then would have no button
  // to end it, and the window would follow the pointer until the next click.
  if (!press_ || !(buttons & GDK_BUTTON1_MASK)) return;
  // From the press, so the spot the user took hold of stays under the pointer.
  Press press = *press_;
  gtk_window_begin_move_drag(window_, kPrimary, static_cast<gint>(press.x_root), static_cast<gint>(press.y_root),
                             press.time);
  end_view_press(press, pointer);
}

void WindowFrame::end_view_press(const Press& press, GdkDevice* pointer) {
  // The window manager (or GDK's own move, without one) now owns the pointer and keeps the real
  // release; without this one the view would take the next press as part of the old one.
  press_.reset();
  GdkEvent* release = gdk_event_new(GDK_BUTTON_RELEASE);
  release->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(view_))));
  release->button.send_event = TRUE;
  release->button.time = press.time;
  release->button.x = press.x;
  release->button.y = press.y;
  release->button.x_root = press.x_root;
  release->button.y_root = press.y_root;
  release->button.state = GDK_BUTTON1_MASK;
  release->button.button = kPrimary;
  gdk_event_set_device(release, pointer);
  gtk_widget_event(GTK_WIDGET(view_), release);
  gdk_event_free(release);
}

gboolean WindowFrame::on_press(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* frame = static_cast<WindowFrame*>(self);
  if (event->button != kPrimary || event->type != GDK_BUTTON_PRESS) return FALSE;
  if (auto edge = frame->edge_at(event->x, event->y)) {
    gtk_window_begin_resize_drag(frame->window_, gdk_edge(*edge), event->button, static_cast<gint>(event->x_root),
                                 static_cast<gint>(event->y_root), event->time);
    return TRUE;
  }
  frame->press_ = Press{event->x, event->y, event->x_root, event->y_root, event->time};
  return FALSE;
}

gboolean WindowFrame::on_release(GtkWidget*, GdkEventButton* event, gpointer self) {
  if (event->button == kPrimary) static_cast<WindowFrame*>(self)->press_.reset();
  return FALSE;
}

gboolean WindowFrame::on_motion(GtkWidget*, GdkEventMotion* event, gpointer self) {
  auto* frame = static_cast<WindowFrame*>(self);
  // While the view holds a press the pointer belongs to the page, edges or not.
  auto edge = (event->state & GDK_BUTTON1_MASK) ? std::nullopt : frame->edge_at(event->x, event->y);
  frame->show_edge(edge);
  return edge.has_value();
}

}  // namespace calyphon::shell::gtk
