#pragma once
// A window's page outlives its web process. When WebKit's web process for the view ends (killed
// from outside, by the out-of-memory killer, or a crash in WebKit), the view would stay frozen on
// its last frame: the page is loaded again instead, and its start-up brings back the playlist, the
// current track and the engine's state while playback goes on. A page that keeps dying right
// after loading is given up (RevivalPolicy), with a line on standard error and a message that
// offers to reload the window; the window bringing itself forward tries again as well.
// Event-loop thread only.

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "shell/revival_policy.h"

namespace calyphon::shell::gtk {

class PageRevival {
 public:
  // `given_up` runs when the page is given up: whatever it listened to went with it.
  PageRevival(WebKitWebView* view, std::string label, std::function<void()> given_up);
  ~PageRevival();
  PageRevival(const PageRevival&) = delete;
  PageRevival& operator=(const PageRevival&) = delete;

  // Loads a page that was given up once more and takes its message away; nothing otherwise.
  void try_again();

 private:
  static void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);
  static void on_answer(GtkDialog* dialog, gint response, gpointer self);
  void tell_the_user();

  WebKitWebView* view_;
  std::string label_;
  std::function<void()> given_up_;
  RevivalPolicy policy_;
  GtkWidget* message_ = nullptr;
};

}  // namespace calyphon::shell::gtk
