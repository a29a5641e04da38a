#pragma once
// The program's own URI scheme ("calyphon://app/..."), which serves the embedded page files and
// the files the program makes on request.

#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "shell/context.h"

namespace calyphon::shell::gtk {

using PageFiles = std::function<std::optional<std::string>(std::string_view key)>;

struct PageServer {
  PageFiles files;
  // Made files read other files (a cover comes out of an audio file, which may sit on a slow disk
  // or be a FIFO): they are made by tasks given to `spawn`, off the event-loop thread, and each
  // request is answered on that thread once its file is ready.
  std::map<std::string, FileMaker, std::less<>> made;
  std::function<void(std::function<void()>)> spawn;
};

// Registers the scheme on `context`; `server` must outlive it.
void serve_page_files(WebKitWebContext* context, const PageServer& server);

}  // namespace calyphon::shell::gtk
