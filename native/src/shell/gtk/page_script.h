#pragma once
// The script every page gets before its own runs: window.__calyphon with the window's label, the
// listener table the page's bridge module fills, and deliver(), through which the shell hands the
// page its events.

#include <string>
#include <string_view>

#include "shell/json.h"

namespace calyphon::shell::gtk {

std::string page_script(std::string_view label);

// The body of the function that delivers one event to a page, called with `event` (its name) and
// `payload` (its JSON text); harmless on a page without the table. The text is the same for every
// event: WebKit keeps something of every distinct script it is handed to run, so a script of its
// own for each of the ten position reports a second left about 1 KiB behind in the web process
// with every report.
extern const char kDeliveryFunction[];

}  // namespace calyphon::shell::gtk
