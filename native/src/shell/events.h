#pragma once
// The events the shell hands to the program's handlers.

#include <string>
#include <vector>

namespace calyphon::shell {

struct WindowEvent {
  enum class Kind { CloseRequested, Destroyed, Focused, Unfocused };
  Kind kind;
  // CloseRequested only: set by a handler that keeps the window open.
  bool close_prevented = false;
};

struct RunEvent {
  enum class Kind { Ready, Opened, ExitRequested, Exit };
  Kind kind;
  std::vector<std::string> urls;  // Opened: the URLs the desktop asked the program to open
  int exit_code = 0;              // Exit
};

}  // namespace calyphon::shell
