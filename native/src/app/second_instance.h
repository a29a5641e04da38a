#pragma once
// What the running program does when it is launched again: the main window comes forward and
// the new launch's files reach its page.

#include <string>
#include <vector>

#include "app/file_announcements.h"
#include "shell/app.h"

namespace calyphon::app {

// `args` is the new launch's whole argument list, program path first; every argument after it
// is passed on unchanged. `working_folder` is not used: relative paths reach the page as given.
// A launch that arrives while this instance is still starting waits, as `timing` says, for the
// main page to listen; its files are then the newest in `order` unless another request came
// after them. Runs on a task of the asynchronous runtime.
void handle_second_instance(shell::App& app, const std::vector<std::string>& args, const std::string& working_folder,
                            AnnouncementTiming timing = kSecondLaunchTiming,
                            AnnouncementOrder& order = file_announcement_order());

}  // namespace calyphon::app
