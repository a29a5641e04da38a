#pragma once
// The script every page gets before its own runs: window.__calyphon with the window's label, the
// listener table the page's bridge module fills, and deliver(), through which the shell hands the
// page its events.

#include <string>
#include <string_view>

#include "shell/json.h"

namespace calyphon::shell::gtk {

std::string page_script(std::string_view label);

// The script that delivers one event to a page; harmless on a page without the table.
std::string delivery_script(std::string_view event, const Json& payload);

}  // namespace calyphon::shell::gtk
