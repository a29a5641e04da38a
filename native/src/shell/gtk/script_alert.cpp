#include "shell/gtk/script_alert.h"

namespace calyphon::shell::gtk {
namespace {

gboolean on_script_dialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer) {
  if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_ALERT) return FALSE;
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
  const char* name = g_get_application_name();
  GtkWidget* box = gtk_message_dialog_new(GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr,
                                          static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                          GTK_MESSAGE_WARNING, GTK_BUTTONS_OK, "%s", name ? name : "");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", webkit_script_dialog_get_message(dialog));
  if (name) gtk_window_set_title(GTK_WINDOW(box), name);
  // The page waits for the alert to be dismissed, as it does for the web view's own.
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  return TRUE;
}

}  // namespace

void head_alerts_with_program_name(WebKitWebView* view) {
  g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), nullptr);
}

}  // namespace calyphon::shell::gtk
