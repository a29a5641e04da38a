#include "shell/gtk/file_drop.h"

#include <vector>

namespace calyphon::shell::gtk {
namespace {

struct DropWatch {
  DropEventSink sink;
  bool over = false;        // a file drag is over the view
  bool dropping = false;    // its data was asked for by a drop
  bool asked = false;       // its data was asked for on entering
  guint pending_leave = 0;  // GTK sends drag-leave right before drag-drop; a leave waits for that
  std::vector<std::string> paths;
  int x = 0, y = 0;
};

bool carries_files(GdkDragContext* context) {
  GdkAtom uri_list = gdk_atom_intern_static_string("text/uri-list");
  for (GList* t = gdk_drag_context_list_targets(context); t != nullptr; t = t->next)
    if (GDK_POINTER_TO_ATOM(t->data) == uri_list) return true;
  return false;
}

// The drag is still over the view: a leave queued by a crossing into a child is void.
void pointer_moved(DropWatch& w, gint x, gint y) {
  if (w.pending_leave != 0) {
    g_source_remove(w.pending_leave);
    w.pending_leave = 0;
  }
  w.x = x;
  w.y = y;
}

Json payload(GtkWidget* view, const DropWatch& w) {
  int scale = gtk_widget_get_scale_factor(view);
  return Json{{"paths", w.paths}, {"position", {{"x", w.x * scale}, {"y", w.y * scale}}}};
}

void ask_for_paths(GtkWidget* view, GdkDragContext* context, guint time) {
  gtk_drag_get_data(view, context, gdk_atom_intern_static_string("text/uri-list"), time);
}

gboolean on_motion(GtkWidget* view, GdkDragContext* context, gint x, gint y, guint time, gpointer data) {
  auto* w = static_cast<DropWatch*>(data);
  if (!carries_files(context)) return FALSE;
  pointer_moved(*w, x, y);
  gdk_drag_status(context, GDK_ACTION_COPY, time);
  if (!w->over && !w->asked) {
    w->asked = true;
    ask_for_paths(view, context, time);  // drag-enter goes out once the paths are known
  } else if (w->over) {
    w->sink("calyphon://drag-over", payload(view, *w));
  }
  return TRUE;
}

gboolean send_leave(gpointer data) {
  auto* w = static_cast<DropWatch*>(data);
  w->pending_leave = 0;
  if (w->over) w->sink("calyphon://drag-leave", nullptr);
  w->over = w->asked = false;
  return G_SOURCE_REMOVE;
}

void on_leave(GtkWidget* view, GdkDragContext* context, guint, gpointer data) {
  auto* w = static_cast<DropWatch*>(data);
  if (!carries_files(context)) return;
  g_signal_stop_emission_by_name(view, "drag-leave");
  if (w->pending_leave == 0) w->pending_leave = g_idle_add(send_leave, w);
}

gboolean on_drop(GtkWidget* view, GdkDragContext* context, gint x, gint y, guint time, gpointer data) {
  auto* w = static_cast<DropWatch*>(data);
  if (!carries_files(context)) return FALSE;
  pointer_moved(*w, x, y);
  w->dropping = true;
  ask_for_paths(view, context, time);
  return TRUE;
}

void on_data(GtkWidget* view, GdkDragContext* context, gint, gint, GtkSelectionData* selection, guint, guint time,
             gpointer data) {
  auto* w = static_cast<DropWatch*>(data);
  if (!carries_files(context) || (!w->asked && !w->dropping)) return;
  g_signal_stop_emission_by_name(view, "drag-data-received");
  w->paths.clear();
  if (gchar** uris = gtk_selection_data_get_uris(selection)) {
    for (gchar** u = uris; *u != nullptr; ++u) {
      if (gchar* path = g_filename_from_uri(*u, nullptr, nullptr)) {
        w->paths.emplace_back(path);
        g_free(path);
      }
    }
    g_strfreev(uris);
  }
  if (w->dropping) {
    w->sink("calyphon://drag-drop", payload(view, *w));
    gtk_drag_finish(context, TRUE, FALSE, time);
    w->over = w->asked = w->dropping = false;
  } else if (!w->over) {
    w->over = true;
    w->sink("calyphon://drag-enter", payload(view, *w));
  }
}

void on_destroy(GtkWidget*, gpointer data) {
  auto* w = static_cast<DropWatch*>(data);
  if (w->pending_leave != 0) g_source_remove(w->pending_leave);
  delete w;
}

}  // namespace

void watch_file_drops(WebKitWebView* view, DropEventSink sink) {
  // Connected before the view's own class handlers run, so a file drag stops here and any other
  // drag (the page's own drag and drop) goes on to the view.
  auto* w = new DropWatch{};
  w->sink = std::move(sink);
  g_signal_connect(view, "drag-motion", G_CALLBACK(on_motion), w);
  g_signal_connect(view, "drag-leave", G_CALLBACK(on_leave), w);
  g_signal_connect(view, "drag-drop", G_CALLBACK(on_drop), w);
  g_signal_connect(view, "drag-data-received", G_CALLBACK(on_data), w);
  g_signal_connect(view, "destroy", G_CALLBACK(on_destroy), w);
}

}  // namespace calyphon::shell::gtk
