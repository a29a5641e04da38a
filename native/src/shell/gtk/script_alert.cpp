#include "shell/gtk/script_alert.h"

namespace calyphon::shell::gtk {
namespace {

// One alert on screen; the page waits until `close_alert` runs, once, when the box is answered
// or closed, or goes away with its window.
struct Alert {
  WebKitScriptDialog* dialog;  // our reference
  GtkWidget* box;
};

void close_alert(Alert* alert) {
  WebKitScriptDialog* dialog = alert->dialog;
  GtkWidget* box = alert->box;
  g_signal_handlers_disconnect_by_data(box, alert);
  delete alert;
  gtk_widget_destroy(box);
  webkit_script_dialog_close(dialog);
  webkit_script_dialog_unref(dialog);
}

void on_response(GtkDialog*, gint, gpointer alert) { close_alert(static_cast<Alert*>(alert)); }
// The parent window went first and took the box with it.
void on_destroyed(GtkWidget*, gpointer alert) { close_alert(static_cast<Alert*>(alert)); }

gboolean on_script_dialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer) {
  if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_ALERT) return FALSE;
  // A WebDriver client can answer only the alerts WebKit shows itself.
  if (webkit_web_view_is_controlled_by_automation(view)) return FALSE;
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
  const char* name = g_get_application_name();
  GtkWidget* box =
      gtk_message_dialog_new(GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr,
                             static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                             GTK_MESSAGE_WARNING, GTK_BUTTONS_OK, "%s", name ? name : "");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", webkit_script_dialog_get_message(dialog));
  if (name) gtk_window_set_title(GTK_WINDOW(box), name);
  // Answered later, not in a loop of our own inside this signal: WebKit may end the alert while
  // the box is shown, and its dialog must not be touched after the handler that was given it.
  auto* alert = new Alert{webkit_script_dialog_ref(dialog), box};
  g_signal_connect(box, "response", G_CALLBACK(on_response), alert);
  g_signal_connect(box, "destroy", G_CALLBACK(on_destroyed), alert);
  gtk_widget_show(box);
  return TRUE;
}

}  // namespace

void head_alerts_with_program_name(WebKitWebView* view) {
  g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), nullptr);
}

}  // namespace calyphon::shell::gtk
