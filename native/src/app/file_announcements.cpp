#include "app/file_announcements.h"

#include <system_error>
#include <thread>
#include <utility>

#include "common/log.h"
#include "shell/quoted_input.h"

namespace calyphon::app {
namespace {

void announce_on_own_thread(shell::App& app, std::vector<std::string> paths, AnnouncementTiming timing,
                            AnnouncementOrder& order, std::uint64_t generation) {
  try {
    std::thread([&app, paths = std::move(paths), timing, &order, generation] {
      announce_files(app, paths, timing, order, generation);
    }).detach();
  } catch (const std::system_error&) {
    // The system refused a thread: announce without the delay rather than lose the files.
    order.send_if_newest(app, generation, paths);
  }
}

}  // namespace

std::uint64_t AnnouncementOrder::next_generation() {
  std::lock_guard lock(mutex_);
  return ++newest_;
}

bool AnnouncementOrder::send_if_newest(shell::App& app, std::uint64_t generation,
                                       const std::vector<std::string>& paths) {
  // Held across the send: emit only queues the event for the event loop, and a newer
  // announcement taking its generation meanwhile must queue its own after this one.
  std::lock_guard lock(mutex_);
  if (generation != newest_) return false;
  app.emit("file-opened", Json(paths));
  return true;
}

AnnouncementOrder& file_announcement_order() {
  static AnnouncementOrder order;
  return order;
}

void announce_files(shell::App& app, const std::vector<std::string>& paths, AnnouncementTiming timing,
                    AnnouncementOrder& order, std::uint64_t generation) {
  std::this_thread::sleep_for(timing.delay);
  const auto give_up = std::chrono::steady_clock::now() + timing.patience;
  bool listened = false;
  while (!(listened = app.page_listens("main", "file-opened")) && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(timing.poll_interval);
  }
  if (order.send_if_newest(app, generation, paths) && !listened) {
    // Sent all the same, for a page that may listen after all; but never lost without a word.
    log_line(LogModule::program, LogLevel::warning,
             "%zu file(s) handed to the program went out while the page of window \"main\" did not listen, "
             "and may not have reached it; the first: %s",
             paths.size(), paths.empty() ? "" : shell::quoted_input(paths.front()).c_str());
  }
}

void notify_launch_files(shell::App& app, std::vector<std::string> paths, AnnouncementOrder& order) {
  announce_on_own_thread(app, std::move(paths), kLaunchFilesTiming, order, AnnouncementOrder::kLaunchGeneration);
}

void notify_opened_files(shell::App& app, std::vector<std::string> paths, AnnouncementOrder& order) {
  announce_on_own_thread(app, std::move(paths), kOpenedFilesTiming, order, order.next_generation());
}

}  // namespace calyphon::app
