#pragma once
// Showing a file in the desktop's file manager.

#include <string>

#include "common/result.h"

namespace calyphon::desktop {

// Asks the file manager to show `path` selected in its folder; without one on the session bus,
// opens the folder with xdg-open instead. Only an absolute local path is shown; anything else (a
// relative path, an address, an option) is refused. Nothing is waited for and the file is not
// looked at, so a missing file still succeeds; the error is the system's text when xdg-open cannot
// be started.
// Call it on a thread whose main context runs (the event loop), where a refusal of the file
// manager falls back to the folder.
Status reveal_in_file_manager(const std::string& path);

}  // namespace calyphon::desktop
