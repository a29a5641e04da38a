// A size asked for again after the window was given another one lands, where the toolkit would
// take it for the size it has asked for already.
#include "shell/gtk/window_resize.h"

#include <gtest/gtest.h>

#include <utility>

// Last: Xlib's macros would clash with the test framework's names.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace calyphon::shell::gtk {
namespace {

std::pair<int, int> size_of(GtkWidget* window) {
  int width = 0, height = 0;
  gtk_window_get_size(GTK_WINDOW(window), &width, &height);
  return {width, height};
}

// Runs the event loop until the window has `size`, for at most ten seconds.
bool settles_at(GtkWidget* window, std::pair<int, int> size) {
  const gint64 until = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
  while (size_of(window) != size && g_get_monotonic_time() < until) g_main_context_iteration(nullptr, FALSE);
  for (int i = 0; i < 50; ++i) g_main_context_iteration(nullptr, FALSE);
  return size_of(window) == size;
}

struct GiveBack {
  GtkWidget* window;
  bool given = false;
};

TEST(WindowResize, SizeTheToolkitAskedForLastLandsAfterAnotherSizeFromOutside) {
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no X display (run under xvfb-run)";
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_resize(GTK_WINDOW(window), 480, 730);
  gtk_widget_show(window);
  ASSERT_TRUE(settles_at(window, {480, 730}));

  // Another client gives the window 460 x 730; as the window takes it in, 480 x 730 is asked for
  // again, as the program does when its own late request has undone the user's width.
  GiveBack give_back{window};
  g_signal_connect(window, "configure-event", G_CALLBACK(+[](GtkWidget*, GdkEventConfigure* event, gpointer data) {
                     auto* g = static_cast<GiveBack*>(data);
                     if (g->given || event->width != 460) return FALSE;
                     g->given = true;
                     g_idle_add(+[](gpointer w) {
                       ask_window_manager_for_size(static_cast<GtkWidget*>(w), 480, 730);
                       return G_SOURCE_REMOVE;
                     }, g->window);
                     return FALSE;
                   }),
                   &give_back);
  Display* outside = XOpenDisplay(gdk_display_get_name(gdk_display_get_default()));
  ASSERT_NE(outside, nullptr);
  XResizeWindow(outside, GDK_WINDOW_XID(gtk_widget_get_window(window)), 460, 730);
  XFlush(outside);
  const gint64 until = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
  while (!give_back.given && g_get_monotonic_time() < until) g_main_context_iteration(nullptr, FALSE);
  ASSERT_TRUE(give_back.given);

  EXPECT_TRUE(settles_at(window, {480, 730})) << size_of(window).first << " x " << size_of(window).second;
  XCloseDisplay(outside);
  gtk_widget_destroy(window);
}

}  // namespace
}  // namespace calyphon::shell::gtk
