// Building the application over GTK: the only place where the program-facing Builder meets the
// GTK implementation.

#include "shell/builder.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <fstream>

#include "shell/gtk/automation.h"
#include "shell/gtk/shell_app.h"
#include "shell/gtk/view_settings.h"

namespace calyphon::shell {

bool open_display() {
  // gtk_init would print its own warnings and abort; a missing display is told in one line by the caller.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) return false;
  // System-wide shortcuts (key grabs) and focus switching (EWMH) speak X11, so a Wayland session
  // runs the program through XWayland.
  gdk_set_allowed_backends("x11");
  // First, while no thread but this one runs.
  gtk::start_pages_uncomposited();
  return gtk_init_check(nullptr, nullptr);
}

namespace {

// Every argument of the process, the program path first. Read back from the kernel so that the
// process entry needs to hand nothing over.
std::vector<std::string> process_arguments() {
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> args;
  std::string arg;
  while (std::getline(cmdline, arg, '\0')) args.push_back(arg);
  return args;
}

}  // namespace

std::vector<std::string> launch_arguments() {
  std::vector<std::string> all = process_arguments();
  std::vector<std::string> args;
  for (std::size_t i = 1; i < all.size(); ++i)
    if (all[i] != gtk::kAutomationFlag) args.push_back(std::move(all[i]));
  return args;
}

Result<std::unique_ptr<Application>> Builder::build(Context context) {
  if (!errors_.empty()) return Error{errors_.front()};
  if (gdk_display_get_default() == nullptr) return Error{"the display is not open"};
  if (!context.page_file) return Error{"the context has no page files"};

  auto router = std::make_unique<CallRouter>(context.grants, std::move(command_handler_));
  for (auto& service : services_) {
    if (service->name() == "event") return Error{"the event service is the shell's own"};
    if (Status added = router->add_service(std::move(service)); !added) return Error{added.error()};
  }
  services_.clear();

  bool automated = gtk::automation_requested(process_arguments());

  gtk::Handlers handlers{std::move(setup_), std::move(menu_handler_), std::move(window_handler_)};
  auto app = std::make_unique<gtk::ShellApp>(std::move(context), std::move(state_), std::move(handlers),
                                             std::move(router), automated);
  return std::unique_ptr<Application>(std::move(app));
}

}  // namespace calyphon::shell
