#include "app/file_announcements.h"

#include <system_error>
#include <thread>
#include <utility>

namespace calyphon::app {
namespace {

void announce_on_own_thread(shell::App& app, std::vector<std::string> paths, AnnouncementTiming timing) {
  try {
    std::thread([&app, paths = std::move(paths), timing] { announce_files(app, paths, timing); }).detach();
  } catch (const std::system_error&) {
    // The system refused a thread: announce without the delay rather than lose the files.
    app.emit("file-opened", Json(paths));
  }
}

}  // namespace

void announce_files(shell::App& app, const std::vector<std::string>& paths, AnnouncementTiming timing) {
  std::this_thread::sleep_for(timing.delay);
  const auto give_up = std::chrono::steady_clock::now() + timing.patience;
  while (!app.page_listens("main", "file-opened") && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(timing.poll_interval);
  }
  app.emit("file-opened", Json(paths));
}

void notify_launch_files(shell::App& app, std::vector<std::string> paths) {
  announce_on_own_thread(app, std::move(paths), kLaunchFilesTiming);
}

void notify_opened_files(shell::App& app, std::vector<std::string> paths) {
  announce_on_own_thread(app, std::move(paths), kOpenedFilesTiming);
}

}  // namespace calyphon::app
