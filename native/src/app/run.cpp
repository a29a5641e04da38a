#include "app/run.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/dispatcher.h"
#include "app/menu_events.h"
#include "app/page_fonts.h"
#include "app/run_events.h"
#include "app/second_instance.h"
#include "app/setup.h"
#include "app/window_events.h"
#include "audio/engine/engine.h"
#include "audio/output/output_device.h"
#include "commands/library/cover_file.h"
#include "commands/playback/page_events.h"
#include "common/log.h"
#include "desktop/focus/previous_frontmost_app.h"
#include "desktop/media_controls/system_controls.h"
#include "manifest/context.h"
#include "manifest/identity.h"
#include "metadata/cover_link.h"
#include "playback_state/audio_state.h"
#include "services/granted_services.h"
#include "shell/builder.h"
#include "shell/freed_memory.h"
#include "shell/single_instance/single_instance.h"
#include "shell/sized_thread.h"

namespace calyphon::app {
namespace {

constexpr std::size_t kContextStackBytes = 8 * 1024 * 1024;
constexpr int kBuildFailedExit = 101;

[[noreturn]] void build_failed(const std::string& message) {
  log_line(LogModule::program, LogLevel::error, "%s", message.c_str());
  std::exit(kBuildFailedExit);
}

shell::Context build_context() {
  std::optional<shell::Context> context;
  std::string failure;
  Status spawned = shell::run_on_sized_thread("calyphon-context", kContextStackBytes, [&] {
    try {
      context = manifest::generate_context();
    } catch (const std::exception& e) {
      failure = e.what();
    }
  });
  if (!spawned) build_failed(spawned.error());
  if (!context) build_failed("failed to build the generated application context: " + failure);
  return std::move(*context);
}

// This launch as the running instance would see it: the whole argument list and the folder it
// was started in.
shell::single_instance::Claim claim_instance() {
  shell::single_instance::Launch launch;
  launch.args.push_back("calyphon");
  for (auto& arg : shell::launch_arguments()) launch.args.push_back(std::move(arg));
  std::error_code error;
  launch.working_folder = std::filesystem::current_path(error).string();
  return shell::single_instance::claim(launch);
}

}  // namespace

void run() {
  shell::keep_large_blocks_apart();
  // Before anything else: without a display nothing below can be shown, and the one line saying
  // so helps more than the device's or GTK's own complaints.
  if (!shell::open_display()) {
    log_line(LogModule::session, LogLevel::error, "%s", shell::kNeedsDisplayText);
    std::exit(1);
  }

  // A second launch hands its files to the running instance and ends here, before it would
  // compete for the output device the running instance holds.
  shell::single_instance::Claim instance = claim_instance();
  if (instance.handed_over) std::exit(0);
  if (!instance.problem.empty())
    log_line(LogModule::program, LogLevel::warning, "running as a separate instance: %s", instance.problem.c_str());

  // Held here for the rest of the process: the loop below never returns.
  auto device = audio::OutputDevice::open_default();
  if (!device) {
    log_line(LogModule::startup, LogLevel::error, "%s", device.error().c_str());
    return;
  }
  auto queue = audio::create_queue(*device.value());
  if (!queue) return;

  // The engine's news reaches the page once the application exists: start-up connects them.
  auto page_events = std::make_shared<commands::PageEvents>();
  AudioState state{
      .engine = std::make_shared<audio::Engine>(queue.value(), page_events),
      .media_controls = std::make_shared<desktop::MediaControlsCell>(),
      .previous_frontmost_app = std::make_shared<desktop::PreviousFrontmostApp>(),
  };

  // Ready before a menu or a dialog shows text of the toolkit's own.
  offer_page_fonts_to_toolkit();

  shell::Builder builder;
  builder.manage(state)
      .setup([state, page_events](shell::App& app) { return setup_app(app, state, *page_events); })
      .on_menu_event([](shell::App& app, const std::string& id) { handle_menu_event(app, id); });
  // The shell services, in their order; single-instance enforcement was claimed above.
  for (auto& service : services::granted_services(manifest::identity())) builder.service(std::move(service));
  builder.on_window_event(handle_window_event).on_command([](shell::App& app, shell::Request& request) {
    return dispatch_command(app, app.state<AudioState>(), request);
  });

  shell::Context context = build_context();
  context.made_files.emplace(metadata::kCoverPagePath, commands::cover_file);
  auto application = builder.build(std::move(context));
  if (!application) build_failed("error while building the application: " + application.error());
  if (instance.listener) {
    instance.listener->serve([&app = application.value()->app()](shell::single_instance::Launch launch) {
      app.spawn(
          [&app, launch = std::move(launch)] { handle_second_instance(app, launch.args, launch.working_folder); });
    });
  }
  application.value()->run([](shell::App& app, shell::RunEvent& event) { handle_run_event(app, event); });
}

}  // namespace calyphon::app
