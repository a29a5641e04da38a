#pragma once
// The frame a frameless window draws for itself: presses on its edges resize it, and a window move
// the page asks for starts from the press that led to it. The web view never learns of a press
// the window manager takes over, so the move hands it the release it would otherwise wait for.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>

#include "shell/resize_edge.h"

namespace calyphon::shell::gtk {

class WindowFrame {
 public:
  // Watches the view's pointer events; resize edges only while the window is undecorated and
  // resizable. Lives as long as the view.
  WindowFrame(GtkWindow* window, WebKitWebView* view);
  WindowFrame(const WindowFrame&) = delete;
  WindowFrame& operator=(const WindowFrame&) = delete;

  // Moves the window with the pointer, from the primary press still held; nothing when the
  // press has been released (or there is none).
  void begin_move();

 private:
  struct Press {
    double x, y, x_root, y_root;
    guint32 time;
  };

  std::optional<ResizeEdge> edge_at(double x, double y) const;
  void show_edge(std::optional<ResizeEdge> edge);
  void end_view_press(const Press& press, GdkDevice* pointer);

  static gboolean on_press(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean on_release(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean on_motion(GtkWidget*, GdkEventMotion* event, gpointer self);

  GtkWindow* window_;
  WebKitWebView* view_;
  std::optional<Press> press_;  // the primary press the view holds, if any
  std::optional<ResizeEdge> shown_edge_;
};

}  // namespace calyphon::shell::gtk
