#pragma once
// Files dragged onto a window become the window-local events "calyphon://drag-enter",
// "calyphon://drag-over", "calyphon://drag-drop" ({paths, position} in physical pixels of the
// content) and "calyphon://drag-leave" (null). Drags of anything but files stay the page's own.

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "shell/json.h"

namespace calyphon::shell::gtk {

using DropEventSink = std::function<void(const std::string& event, const Json& payload)>;

// Watches drags over `view` for as long as it lives.
void watch_file_drops(WebKitWebView* view, DropEventSink sink);

}  // namespace calyphon::shell::gtk
