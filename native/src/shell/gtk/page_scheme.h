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
  std::map<std::string, FileMaker, std::less<>> made;
};

// Registers the scheme on `context`; `server` must outlive it.
void serve_page_files(WebKitWebContext* context, const PageServer& server);

}  // namespace calyphon::shell::gtk
