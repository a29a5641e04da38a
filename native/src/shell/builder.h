#pragma once
// How the program assembles its application: managed state, the start-up step, the handlers and
// the services are handed to a Builder, which is then built from the Context and run.
//
//   shell::Builder builder;
//   builder.manage(state)
//       .setup([](shell::App& app) -> Status { ... })
//       .on_menu_event([](shell::App& app, const std::string& id) { ... })
//       .service(std::make_unique<MyService>())
//       .on_window_event([](shell::App& app, shell::Window& w, shell::WindowEvent& e) { ... })
//       .on_command([](shell::App& app, shell::Request& r) { return taken; });
//   auto application = builder.build(std::move(context));
//   application.value()->run([](shell::App& app, shell::RunEvent& e) { ... });  // never returns

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/result.h"
#include "shell/app.h"
#include "shell/context.h"
#include "shell/events.h"
#include "shell/managed_state.h"
#include "shell/request.h"
#include "shell/service.h"

namespace calyphon::shell {

// Runs once on the event-loop thread after the windows of the Context exist. An error ends the
// program: a start-up that failed halfway leaves nothing sound to run.
using SetupStep = std::function<Status(App&)>;
// Receives the id of the chosen row of a popup menu, on the event-loop thread.
using MenuHandler = std::function<void(App&, const std::string& id)>;
using WindowHandler = std::function<void(App&, Window&, WindowEvent&)>;
// Takes a call of a program command (anything but "plugin:..."), answering it now or later.
// Returns whether it took the call; a call not taken is rejected with "command <name> not found".
using CommandHandler = std::function<bool(App&, Request&)>;
using RunHandler = std::function<void(App&, RunEvent&)>;

class Application {
 public:
  virtual ~Application() = default;
  virtual App& app() = 0;
  // Runs the event loop. The process ends inside the loop when the application exits.
  [[noreturn]] virtual void run(RunHandler handler) = 0;
};

class Builder {
 public:
  // Keeps `state` as the application's state of type T (App::state<T>()); a second state of the
  // same type makes build() fail.
  template <class T>
  Builder& manage(T state) {
    if (!state_.manage(std::move(state)))
      errors_.push_back(std::string("state of type ") + typeid(T).name() + " is registered twice");
    return *this;
  }
  Builder& setup(SetupStep step) {
    setup_ = std::move(step);
    return *this;
  }
  Builder& on_menu_event(MenuHandler handler) {
    menu_handler_ = std::move(handler);
    return *this;
  }
  // Services answer "plugin:<name()>|<command>"; two services of one name make build() fail.
  Builder& service(std::unique_ptr<Service> service) {
    services_.push_back(std::move(service));
    return *this;
  }
  Builder& on_window_event(WindowHandler handler) {
    window_handler_ = std::move(handler);
    return *this;
  }
  Builder& on_command(CommandHandler handler) {
    command_handler_ = std::move(handler);
    return *this;
  }

  // Needs the display opened by open_display(). Consumes the builder's contents.
  Result<std::unique_ptr<Application>> build(Context context);

 private:
  ManagedState state_;
  SetupStep setup_;
  MenuHandler menu_handler_;
  std::vector<std::unique_ptr<Service>> services_;
  WindowHandler window_handler_;
  CommandHandler command_handler_;
  std::vector<std::string> errors_;
};

// The one line a user without a graphical session sees.
inline constexpr const char* kNeedsDisplayText =
    "Calyphon needs a graphical session; run it under Xvfb: xvfb-run -a ./run [FILE...]";

// Connects to the display (X11 or Wayland). False, with nothing printed, when there is none.
bool open_display();

// The process arguments after the program path, as the desktop or the user gave them, without
// the flag that lets a test harness drive the program (see automation.h).
std::vector<std::string> launch_arguments();

}  // namespace calyphon::shell
