#include "shell/gtk/main_thread.h"

#include <glib.h>

#include <thread>

namespace calyphon::shell::gtk {
namespace {

std::thread::id main_thread_id;

gboolean run_posted(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void free_posted(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

void mark_main_thread() { main_thread_id = std::this_thread::get_id(); }

bool on_main_thread() { return std::this_thread::get_id() == main_thread_id; }

void post_to_main(std::function<void()> task) {
  // An idle source rather than g_main_context_invoke: the latter runs at once when called on the
  // loop's thread, which would let a handler re-enter the code that posted it.
  g_idle_add_full(G_PRIORITY_DEFAULT, run_posted, new std::function<void()>(std::move(task)), free_posted);
}

}  // namespace calyphon::shell::gtk
