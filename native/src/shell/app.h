#pragma once
// The running application as the program's own logic sees it. It lives until the process ends,
// so a reference to it may be handed to any thread. Every method may be called from any thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "shell/context.h"
#include "shell/json.h"
#include "shell/managed_state.h"
#include "shell/window.h"

namespace calyphon::shell {

class App {
 public:
  virtual ~App() = default;

  virtual std::shared_ptr<Window> window(std::string_view label) = 0;
  virtual std::vector<std::shared_ptr<Window>> windows() = 0;
  // Creates a window serving the program's page; fails when the label is taken.
  virtual Result<std::shared_ptr<Window>> create_window(const WindowSettings& settings) = 0;

  // Sends an event to every window's page. A failure to deliver is ignored.
  virtual void emit(const std::string& event, const Json& payload) = 0;
  // Whether the page in window `label` has registered a listener for `event`.
  virtual bool page_listens(std::string_view label, std::string_view event) = 0;

  // Runs `task` on the asynchronous runtime's worker threads.
  virtual void spawn(std::function<void()> task) = 0;
  // Runs `task` on the event-loop thread and returns at once.
  virtual void run_on_main(std::function<void()> task) = 0;

  // Hiding iconifies every shown window of the application: each stays in the task bar and the
  // window switcher. show() restores the windows that hide() iconified.
  virtual Status hide() = 0;
  virtual Status show() = 0;
  virtual void exit(int code) = 0;  // ends the event loop and the process with `code`
  virtual Status install_default_app_menu() = 0;

  // Who the program is, as its manifest says.
  virtual const Identity& identity() const = 0;

  // The state registered with Builder::manage, by type.
  virtual const ManagedState& managed_state() const = 0;
  template <class T>
  T& state() const {
    return managed_state().get<T>();
  }
};

}  // namespace calyphon::shell
