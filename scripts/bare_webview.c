/* The reference for the player: a bare WebKitGTK view in a window of the main window's size and
 * nothing else. Built by measure-startup at measuring time:
 *   cc bare_webview.c $(pkg-config --cflags --libs webkit2gtk-4.1)
 * Without arguments it shows an empty page (about:blank), for memory. With --paint it shows a
 * page of one line of text and prints, once that page has painted, the wall-clock time of its
 * first contentful paint in milliseconds: the least any WebKitGTK program takes to first paint. */
#include <string.h>
#include <webkit2/webkit2.h>

static const char *const kPaintTime =
    "(() => { const p = performance.getEntriesByName('first-contentful-paint')[0];"
    " return p ? performance.timeOrigin + p.startTime : 0; })()";

static gboolean ask_paint_time(gpointer view);

static void got_paint_time(GObject *view, GAsyncResult *result, gpointer data) {
  JSCValue *value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, NULL);
  double when = value ? jsc_value_to_double(value) : 0;
  if (value) g_object_unref(value);
  if (when > 0) {
    g_print("%.1f\n", when);
    gtk_main_quit();
  } else {
    g_timeout_add(20, ask_paint_time, view);
  }
}

static gboolean ask_paint_time(gpointer view) {
  webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), kPaintTime, -1, NULL, NULL, NULL, got_paint_time, NULL);
  return G_SOURCE_REMOVE;
}

static void on_load_changed(WebKitWebView *view, WebKitLoadEvent event, gpointer data) {
  if (event == WEBKIT_LOAD_FINISHED) ask_paint_time(view);
}

int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  gboolean paint = argc > 1 && strcmp(argv[1], "--paint") == 0;
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 320, 490);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  GtkWidget *view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  if (paint) {
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), NULL);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<!doctype html><p>Calyphon</p>", "about:blank");
  } else {
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "about:blank");
  }
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
