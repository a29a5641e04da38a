#include "app/setup.h"

#include "app/file_announcements.h"
#include "audio/status/status_loop.h"
#include "common/log.h"
#include "desktop/media_controls/system_controls.h"
#include "shell/builder.h"

namespace calyphon::app {

Status setup_app(shell::App& app, AudioState state, commands::PageEvents& page_events) {
  // The engine's events go to the windows, which exist now; no page has called a command yet.
  page_events.reach(app);

  // 1. The system media controls with their remote-command handler; none without a session bus.
  auto controls = desktop::MediaControls::create(
      [&app](desktop::MediaControlEvent event) { desktop::handle_media_control_event(app, event); });
  *state.media_controls->lock() = std::move(controls);

  // 2. The platform's default application menu. Nothing after this runs if it fails.
  if (Status menu = app.install_default_app_menu(); !menu) return menu;

  // 3. The files named on the command line, announced once the main page listens for them.
  if (auto files = shell::launch_arguments(); !files.empty()) notify_launch_files(app, std::move(files));

  // 4. The status thread, which keeps the engine for the rest of the run. The player plays on
  // without it, only the page's clock and play state are not refreshed then.
  if (Status status = audio::start_status_loop(state.engine); !status)
    log_line(LogModule::program, LogLevel::error, "%s", status.error().c_str());

  return Ok{};
}

}  // namespace calyphon::app
