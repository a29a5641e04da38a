/*
 * Keeps a web view's page alive after its web process ends. The terminated signal reloads the view
 * while the policy allows it. Once the policy refuses, `given_up_` runs and a non-modal error
 * dialog offers a reload, which goes through `try_again` and so through the policy once more.
 * `message_` is the one shared handle on that dialog: a destroy handler clears it, so every way of
 * closing the dialog leaves it null.
 */
#include "shell/gtk/page_revival.h"

#include <gtk/gtk.h>

#include "common/log.h"

namespace calyphon::shell::gtk {
namespace {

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

// A response id of our own. GTK's stock responses are negative, so a positive id cannot clash with
// them.
constexpr gint kReload = 1;

}  // namespace

PageRevival::PageRevival(WebKitWebView* view, std::string label, std::function<void()> given_up)
    : view_(view), label_(std::move(label)), given_up_(std::move(given_up)) {
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_terminated), this);
}

PageRevival::~PageRevival() {
  // Handlers given `this` are dropped with it, so a later termination does not reach a destroyed
  // object.
  g_signal_handlers_disconnect_by_data(view_, this);
  if (message_ != nullptr) gtk_widget_destroy(message_);
}

void PageRevival::try_again() {
  if (!policy_.try_again(RevivalPolicy::Clock::now())) return;
  // The dialog's destroy handler sets `message_` back to null.
  if (message_ != nullptr) gtk_widget_destroy(message_);
  log_line(LogModule::program, LogLevel::warning, "loading the page of window \"%s\" once more", label_.c_str());
  webkit_web_view_reload(view_);
}

void PageRevival::on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self) {
  // The program ends a view's process itself only when the view goes away.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  auto* revival = static_cast<PageRevival*>(self);
  if (revival->policy_.revive(RevivalPolicy::Clock::now())) {
    log_line(LogModule::program, LogLevel::warning, "the page of window \"%s\" %s; loading it again",
             revival->label_.c_str(), reason_text(reason));
    webkit_web_view_reload(view);
    return;
  }
  log_line(LogModule::program, LogLevel::error,
           "the page of window \"%s\" %s again right after loading; giving up on it until the window is asked for",
           revival->label_.c_str(), reason_text(reason));
  revival->given_up_();
  revival->tell_the_user();
}

void PageRevival::tell_the_user() {
  // There is at most one dialog: a second give-up while it is shown adds none.
  if (message_ != nullptr) return;
  GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view_));
  message_ = gtk_message_dialog_new(GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr, GTK_DIALOG_DESTROY_WITH_PARENT,
                                    GTK_MESSAGE_ERROR, GTK_BUTTONS_NONE,
                                    "This window stopped working and could not be brought back.");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(message_),
                                           "Reload the window to try again, or close this message. The music plays "
                                           "on; opening the program again also reloads the window.");
  gtk_dialog_add_buttons(GTK_DIALOG(message_), "_Close", GTK_RESPONSE_CLOSE, "_Reload Window", kReload, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(message_), kReload);
  if (const char* name = g_get_application_name()) gtk_window_set_title(GTK_WINDOW(message_), name);
  // gtk_widget_destroyed nulls `message_` however the dialog goes away, including along with its
  // parent window.
  g_signal_connect(message_, "destroy", G_CALLBACK(gtk_widget_destroyed), &message_);
  // Not run in a loop of its own: the program goes on (playback, media keys) while it is shown.
  g_signal_connect(message_, "response", G_CALLBACK(on_answer), this);
  gtk_widget_show(message_);
}

void PageRevival::on_answer(GtkDialog* dialog, gint response, gpointer self) {
  if (response == kReload) {
    static_cast<PageRevival*>(self)->try_again();
  } else {
    // Close, or the window's own close button, which answers a negative response. The dialog just
    // goes away, and the page stays given up.
    gtk_widget_destroy(GTK_WIDGET(dialog));
  }
}

}  // namespace calyphon::shell::gtk
