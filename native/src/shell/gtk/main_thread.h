#pragma once
// Getting work onto the event-loop thread, where every GTK and WebKit call of the program runs.

#include <functional>
#include <future>
#include <type_traits>

namespace calyphon::shell::gtk {

// Called once, on the thread that will run the event loop, before anything is posted.
void mark_main_thread();
bool on_main_thread();

// Queues `task` for the event loop and returns at once; safe from any thread.
void post_to_main(std::function<void()> task);

// Runs `f` on the event-loop thread and waits for its result. On that thread it runs at once.
template <class F>
auto call_on_main(F&& f) -> std::invoke_result_t<F&> {
  using R = std::invoke_result_t<F&>;
  if (on_main_thread()) return f();
  std::packaged_task<R()> task(std::forward<F>(f));
  auto result = task.get_future();
  // The task lives on this stack until it has run: we wait for it right below.
  post_to_main([&task] { task(); });
  return result.get();
}

}  // namespace calyphon::shell::gtk
