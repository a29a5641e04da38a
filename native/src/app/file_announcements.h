#pragma once
// Announcing files handed to the program ("file-opened" with their paths) a little after they
// arrive. The page of "main" answers the event, and an event sent before that page has installed
// its listener is lost, so an announcement waits its delay and then, if needed, for that
// listener; after `patience` more it is sent anyway, so a page that never listens holds nothing.

#include <chrono>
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

// Waits as `timing` says on the calling thread, then sends "file-opened" with `paths`.
void announce_files(shell::App& app, const std::vector<std::string>& paths, AnnouncementTiming timing);

// Each starts a detached thread that announces `paths`: the files named on the command line
// (1.5 s after start) and the files of a desktop open request (0.5 s after it).
void notify_launch_files(shell::App& app, std::vector<std::string> paths);
void notify_opened_files(shell::App& app, std::vector<std::string> paths);

}  // namespace calyphon::app
