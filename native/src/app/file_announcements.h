#pragma once
// Announcing files handed to the program ("file-opened" with their paths) a little after they
// arrive. The page of "main" answers the event, and an event sent before that page has installed
// its listener is lost, so an announcement waits its delay and then, if needed, for that
// listener; after `patience` more it is sent anyway, so a page that never listens holds nothing.
//
// The page replaces its playlist with each announcement, so the user's latest request must be
// the last one sent: an announcement still waiting when a newer one has arrived is dropped.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "shell/app.h"

namespace calyphon::app {

struct AnnouncementTiming {
  std::chrono::milliseconds delay;
  std::chrono::milliseconds patience = std::chrono::seconds(20);
  std::chrono::milliseconds poll_interval = std::chrono::milliseconds(50);
};

inline constexpr AnnouncementTiming kLaunchFilesTiming{.delay = std::chrono::milliseconds(1500)};
inline constexpr AnnouncementTiming kOpenedFilesTiming{.delay = std::chrono::milliseconds(500)};
// A second launch's files go out at once to a page that listens.
inline constexpr AnnouncementTiming kSecondLaunchTiming{.delay = std::chrono::milliseconds(0)};

// Which announcement is the newest. Each takes a generation when its files arrive; the files
// named on the command line hold the first one, whenever their announcement is scheduled, since
// every other request reaches the program after it was started.
class AnnouncementOrder {
 public:
  static constexpr std::uint64_t kLaunchGeneration = 0;

  // The generation of files that have just arrived, newer than every earlier one.
  std::uint64_t next_generation();
  // Sends "file-opened" with `paths` unless a generation newer than `generation` was taken;
  // answers whether it sent. Sends are ordered with the taking of generations, so an older
  // announcement can never follow a newer one.
  bool send_if_newest(shell::App& app, std::uint64_t generation, const std::vector<std::string>& paths);

 private:
  std::mutex mutex_;
  std::uint64_t newest_ = kLaunchGeneration;
};

// The one order of the running program.
AnnouncementOrder& file_announcement_order();

// Waits as `timing` says on the calling thread, then sends "file-opened" with `paths` if no
// newer announcement has arrived in `order` since `generation` was taken.
void announce_files(shell::App& app, const std::vector<std::string>& paths, AnnouncementTiming timing,
                    AnnouncementOrder& order, std::uint64_t generation);

// Each starts a detached thread that announces `paths`: the files named on the command line
// (1.5 s after start) and the files of a desktop open request (0.5 s after it).
void notify_launch_files(shell::App& app, std::vector<std::string> paths,
                         AnnouncementOrder& order = file_announcement_order());
void notify_opened_files(shell::App& app, std::vector<std::string> paths,
                         AnnouncementOrder& order = file_announcement_order());

}  // namespace calyphon::app
