/* The reference for the player: a bare WebKitGTK view in a window of the main window's size and
 * nothing else. Built by measure-startup at measuring time:
 *   cc bare_webview.c $(pkg-config --cflags --libs webkit2gtk-4.1)
 * Without arguments it shows an empty page (about:blank), for memory. With --paint it shows a
 * page of one line of text and prints, once that page has painted, the wall-clock time of its
 * first contentful paint in milliseconds: the least any WebKitGTK program takes to first paint.
 * With --automation (as WebKitWebDriver starts a browser) it shows that page to a WebDriver
 * session, so that it can be timed exactly as the player is. With --page URI it shows that page
 * in a window of the main window's full height, for what WebKit alone costs to paint it; with
 * --events N it also hands the page N events a second as the player hands its page the position
 * (one fixed function called with the event's name and JSON text as arguments).
 * The view has the player's own WebKit settings and environment (never composited, no media), so
 * that the comparison stays fair. */
#include <stdlib.h>
#include <string.h>
#include <webkit2/webkit2.h>

static const char* const kPaintTime =
    "(() => { const p = performance.getEntriesByName('first-contentful-paint')[0];"
    " return p ? performance.timeOrigin + p.startTime : 0; })()";

static gboolean ask_paint_time(gpointer view);

static void got_paint_time(GObject* view, GAsyncResult* result, gpointer data) {
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, NULL);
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

static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
  if (event == WEBKIT_LOAD_FINISHED) ask_paint_time(view);
}

static double position = 0;

static gboolean deliver_event(gpointer view) {
  GVariantDict arguments;
  g_variant_dict_init(&arguments, NULL);
  g_variant_dict_insert(&arguments, "event", "s", "time-update");
  gchar* payload = g_strdup_printf("%.3f", position += 0.1);
  g_variant_dict_insert(&arguments, "payload", "s", payload);
  g_free(payload);
  webkit_web_view_call_async_javascript_function(WEBKIT_WEB_VIEW(view),
                                                 "globalThis.lastEvent = [event, JSON.parse(payload)];", -1,
                                                 g_variant_dict_end(&arguments), NULL, NULL, NULL, NULL, NULL);
  return G_SOURCE_CONTINUE;
}

static WebKitWebView* the_view(WebKitAutomationSession* session, gpointer view) { return view; }

static void on_automation_started(WebKitWebContext* context, WebKitAutomationSession* session, gpointer view) {
  g_signal_connect(session, "create-web-view", G_CALLBACK(the_view), view);
}

int main(int argc, char** argv) {
  g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", FALSE);
  gtk_init(&argc, &argv);
  gboolean paint = FALSE, automated = FALSE;
  const char* page = NULL;
  int events = 0;
  for (int i = 1; i < argc; i++) {
    paint = paint || strcmp(argv[i], "--paint") == 0;
    automated = automated || strcmp(argv[i], "--automation") == 0;
    if (strcmp(argv[i], "--page") == 0 && i + 1 < argc) page = argv[++i];
    if (strcmp(argv[i], "--events") == 0 && i + 1 < argc) events = atoi(argv[++i]);
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 320, page ? 840 : 490);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  WebKitWebContext* context = webkit_web_context_new();
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  WebKitSettings* settings = webkit_settings_new_with_settings(
      "enable-media", FALSE, "enable-mediasource", FALSE, "enable-webaudio", FALSE, "enable-webgl", FALSE,
      "enable-page-cache", FALSE, "enable-dns-prefetching", FALSE, "enable-site-specific-quirks", FALSE,
      "hardware-acceleration-policy", WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER, NULL);
  GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings,
                                            "is-controlled-by-automation", automated, NULL));
  if (automated) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), view);
  }
  gtk_container_add(GTK_CONTAINER(window), view);
  if (page) {
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), page);
  } else if (paint || automated) {
    if (!automated) g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), NULL);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<!doctype html><p>Calyphon</p>", "about:blank");
  } else {
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "about:blank");
  }
  if (events > 0) g_timeout_add(1000 / events, deliver_event, view);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
