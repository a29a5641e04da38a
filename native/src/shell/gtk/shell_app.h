#pragma once
// The application over GTK and WebKitGTK: the event loop, the window registry (one window per
// label), events to the pages, the asynchronous runtime and the route of every page call.

#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "shell/builder.h"
#include "shell/call_router.h"
#include "shell/event_listeners.h"
#include "shell/gtk/page_scheme.h"
#include "shell/gtk/shell_window.h"
#include "shell/worker_pool.h"

namespace calyphon::shell::gtk {

struct Handlers {
  SetupStep setup;
  MenuHandler menu;
  WindowHandler window;
};

class ShellApp final : public Application, public App, public WindowHost {
 public:
  ShellApp(Context context, ManagedState state, Handlers handlers, std::unique_ptr<CallRouter> router, bool automated);

  // Application
  App& app() override { return *this; }
  [[noreturn]] void run(RunHandler handler) override;

  // App
  std::shared_ptr<Window> window(std::string_view label) override;
  std::vector<std::shared_ptr<Window>> windows() override;
  Result<std::shared_ptr<Window>> create_window(const WindowSettings& settings) override;
  void emit(const std::string& event, const Json& payload) override;
  bool page_listens(std::string_view label, std::string_view event) override;
  void spawn(std::function<void()> task) override;
  void run_on_main(std::function<void()> task) override;
  Status hide() override;
  Status show() override;
  void exit(int code) override;
  Status install_default_app_menu() override;
  const Identity& identity() const override { return context_.identity; }
  const ManagedState& managed_state() const override { return state_; }

  // WindowHost
  WebKitWebContext* web_context() override { return web_context_; }
  bool automated() const override { return automated_; }
  void route(Request request, bool own_page) override;
  void window_event(Window& window, WindowEvent& event) override;
  void page_reloaded(const std::string& label) override;
  void window_destroyed(const std::string& label) override;
  void menu_chosen(std::string id) override;

  EventListeners& listeners() { return listeners_; }

 private:
  void show_window_icon();
  void end_on_signals();
  void start();
  [[noreturn]] void finish(int code);
  [[noreturn]] void fail(const std::string& message);

  Context context_;
  ManagedState state_;
  Handlers handlers_;
  std::unique_ptr<CallRouter> router_;
  const bool automated_;
  RunHandler run_handler_;
  EventListeners listeners_;
  PageServer page_server_;
  WebKitWebContext* web_context_ = nullptr;
  std::mutex windows_mutex_;
  std::map<std::string, std::shared_ptr<ShellWindow>, std::less<>> windows_;
  bool exiting_ = false;                        // event-loop thread only
  std::vector<std::string> iconified_by_hide_;  // event-loop thread only
  WorkerPool pool_{4};
  // Apart from the asynchronous commands, so a file read stuck on a slow disk holds up no command.
  WorkerPool made_file_pool_{2};
};

}  // namespace calyphon::shell::gtk
