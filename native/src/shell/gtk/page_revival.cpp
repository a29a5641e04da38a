#include "shell/gtk/page_revival.h"

#include <gtk/gtk.h>

#include "common/log.h"
#include "shell/revival_policy.h"

namespace calyphon::shell::gtk {
namespace {

struct Revival {
  std::string label;
  RevivalPolicy policy;
};

const char* reason_text(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
      return "crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "ran out of memory";
    default:
      return "ended";
  }
}

void tell_the_user(WebKitWebView* view) {
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
  GtkWidget* box = gtk_message_dialog_new(GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr,
                                          GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE,
                                          "This window stopped working and could not be brought back.");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "Close the window or restart the program.");
  if (const char* name = g_get_application_name()) gtk_window_set_title(GTK_WINDOW(box), name);
  // Not run in a loop of its own: the program goes on (playback, media keys) while it is shown.
  g_signal_connect(box, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_widget_show(box);
}

void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
  // The program ends a view's process itself only when the view goes away.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  auto* revival = static_cast<Revival*>(data);
  if (revival->policy.revive(RevivalPolicy::Clock::now())) {
    log_line(LogModule::program, LogLevel::warning, "the page of window \"%s\" %s; loading it again",
             revival->label.c_str(), reason_text(reason));
    webkit_web_view_reload(view);
    return;
  }
  log_line(LogModule::program, LogLevel::error,
           "the page of window \"%s\" %s again right after loading; giving up on it", revival->label.c_str(),
           reason_text(reason));
  tell_the_user(view);
}

}  // namespace

void revive_page_when_its_process_dies(WebKitWebView* view, std::string label) {
  auto* revival = new Revival{std::move(label), {}};
  g_signal_connect_data(
      view, "web-process-terminated", G_CALLBACK(on_terminated), revival,
      [](gpointer data, GClosure*) { delete static_cast<Revival*>(data); }, GConnectFlags{});
}

}  // namespace calyphon::shell::gtk
