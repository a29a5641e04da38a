#include "shell/gtk/shell_app.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>

#include "common/log.h"
#include "shell/bridge_message.h"
#include "shell/event_service.h"
#include "shell/exit_signals.h"
#include "shell/file_handles.h"
#include "shell/gtk/app_icon.h"
#include "shell/gtk/automation.h"
#include "shell/gtk/main_thread.h"
#include "shell/gtk/page_scheme.h"
#include "shell/gtk/page_script.h"
#include "shell/gtk/view_settings.h"

namespace calyphon::shell::gtk {

ShellApp::ShellApp(Context context, ManagedState state, Handlers handlers, std::unique_ptr<CallRouter> router,
                   bool automated)
    : context_(std::move(context)),
      state_(std::move(state)),
      handlers_(std::move(handlers)),
      router_(std::move(router)),
      automated_(automated) {
  mark_main_thread();
  // The page's event channel is the shell's own; the builder keeps programs from bringing another.
  (void)router_->add_service(std::make_unique<EventService>(listeners_));
  g_set_application_name(context_.identity.product_name.c_str());
  show_window_icon();
  web_context_ = new_page_context();
  page_server_ = PageServer{context_.page_file, context_.made_files,
                            [this](std::function<void()> task) { made_file_pool_.spawn(std::move(task)); }};
  serve_page_files(web_context_, page_server_);
  if (automated_) {
    allow_automation(web_context_, context_.identity.product_name, context_.identity.version,
                     [this]() -> WebKitWebView* {
                       std::lock_guard lock(windows_mutex_);
                       auto it = windows_.find("main");
                       return it == windows_.end() ? nullptr : it->second->web_view();
                     });
  }
}

void ShellApp::show_window_icon() {
  const std::optional<std::string> image = context_.page_file(context_.window_icon);
  if (!image || !use_as_window_icon(*image))
    log_line(LogModule::program, LogLevel::warning, "the page file %s is no icon; windows show the desktop's own",
             context_.window_icon.c_str());
}

void ShellApp::run(RunHandler handler) {
  run_handler_ = std::move(handler);
  end_on_signals();
  post_to_main([this] { start(); });
  gtk_main();
  // The loop only stops through finish(), which ends the process itself.
  finish(0);
}

void ShellApp::end_on_signals() {
  // Ctrl+C in a terminal, a logout, `kill` or a service manager: the program ends the way closing
  // "main" ends it, exit status 0, even while a command holds the event loop.
  Status watched = watch_exit_signals([this] { exit(0); });
  if (watched) return;
  log_line(LogModule::program, LogLevel::warning, "%s; signals wait for the event loop", watched.error().c_str());
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    g_unix_signal_add(
        signal,
        [](gpointer self) -> gboolean {
          static_cast<ShellApp*>(self)->exit(0);
          return G_SOURCE_CONTINUE;
        },
        this);
  }
}

void ShellApp::start() {
  for (const WindowSettings& settings : context_.windows) {
    auto created = create_window(settings);
    if (!created)
      fail("the window \"" + settings.label + "\" could not be created: " + created.error() + file_handle_advice());
  }
  if (handlers_.setup) {
    if (Status set_up = handlers_.setup(*this); !set_up) fail("start-up failed: " + set_up.error());
  }
  RunEvent ready{RunEvent::Kind::Ready, {}, 0};
  if (run_handler_) run_handler_(*this, ready);
}

void ShellApp::fail(const std::string& message) {
  log_line(LogModule::program, LogLevel::error, "%s", message.c_str());
  std::fflush(stdout);
  std::_Exit(1);
}

void ShellApp::finish(int code) {
  exiting_ = true;
  exit_begun();
  RunEvent requested{RunEvent::Kind::ExitRequested, {}, code};
  if (run_handler_) run_handler_(*this, requested);
  RunEvent exit_event{RunEvent::Kind::Exit, {}, code};
  if (run_handler_) run_handler_(*this, exit_event);

  // Closing the views lets their web processes finish what the pages last stored; then the
  // process ends at once, without running destructors under threads that are still working
  // (the status thread, the audio device, the workers).
  std::map<std::string, std::shared_ptr<ShellWindow>, std::less<>> closing;
  {
    std::lock_guard lock(windows_mutex_);
    closing = windows_;
  }
  for (auto& [label, window] : closing) gtk_widget_destroy(gtk_widget_get_toplevel(GTK_WIDGET(window->web_view())));
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  end_process(code);
}

std::shared_ptr<Window> ShellApp::window(std::string_view label) {
  std::lock_guard lock(windows_mutex_);
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Window>> ShellApp::windows() {
  std::lock_guard lock(windows_mutex_);
  std::vector<std::shared_ptr<Window>> out;
  for (auto& [label, window] : windows_) out.push_back(window);
  return out;
}

Result<std::shared_ptr<Window>> ShellApp::create_window(const WindowSettings& settings) {
  // Created on the event-loop thread only, so checking and taking the label cannot race.
  return call_on_main([&]() -> Result<std::shared_ptr<Window>> {
    if (settings.label.empty()) return Error{"a window needs a label"};
    if (window(settings.label)) return Error{"a window labelled \"" + settings.label + "\" already exists"};
    if (Status room = file_handles_to_spare(kWebViewFileHandles); !room) return Error{room.error()};
    auto created = ShellWindow::create(*this, settings);
    std::lock_guard lock(windows_mutex_);
    windows_.emplace(settings.label, created);
    return std::shared_ptr<Window>(created);
  });
}

void ShellApp::emit(const std::string& event, const Json& payload) {
  std::string text = to_json_text(payload);
  post_to_main([this, event, text = std::move(text)] {
    for (auto& w : windows()) static_cast<ShellWindow&>(*w).deliver_now(event, text);
  });
}

bool ShellApp::page_listens(std::string_view label, std::string_view event) { return listeners_.listens(label, event); }

void ShellApp::spawn(std::function<void()> task) { pool_.spawn(std::move(task)); }

void ShellApp::run_on_main(std::function<void()> task) { post_to_main(std::move(task)); }

Status ShellApp::hide() {
  call_on_main([this] {
    for (auto& w : windows()) {
      if (static_cast<ShellWindow&>(*w).iconify_now()) iconified_by_hide_.push_back(w->label());
    }
  });
  return Ok{};
}

Status ShellApp::show() {
  call_on_main([this] {
    for (const std::string& label : std::exchange(iconified_by_hide_, {})) {
      if (auto w = window(label)) (void)w->unminimize();
    }
  });
  return Ok{};
}

void ShellApp::exit(int code) {
  post_to_main([this, code] {
    if (!exiting_) finish(code);
  });
}

Status ShellApp::install_default_app_menu() {
  // A plain GTK window on Linux has no application menu bar to fill: the desktop shows none for
  // it, and the program's own menus are the page's and its popups. Nothing to install.
  return Ok{};
}

void ShellApp::route(Request request, bool own_page) { router_->route(*this, std::move(request), own_page); }

void ShellApp::window_event(Window& window, WindowEvent& event) {
  if (handlers_.window) handlers_.window(*this, window, event);
}

void ShellApp::page_reloaded(const std::string& label) { listeners_.forget(label); }

void ShellApp::window_destroyed(const std::string& label) {
  listeners_.forget(label);
  bool none_left = false;
  {
    std::lock_guard lock(windows_mutex_);
    if (auto it = windows_.find(label); it != windows_.end()) windows_.erase(it);
    none_left = windows_.empty();
  }
  // With no window left there is nothing for the user to reach the program by.
  if (none_left && !exiting_) exit(0);
}

void ShellApp::menu_chosen(std::string id) {
  if (handlers_.menu) handlers_.menu(*this, id);
}

}  // namespace calyphon::shell::gtk
