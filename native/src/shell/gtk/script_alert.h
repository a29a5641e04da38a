#pragma once
// The page's blocking alerts, headed with the program's name rather than the page's internal
// address.

#include <webkit2/webkit2.h>

namespace calyphon::shell::gtk {

void head_alerts_with_program_name(WebKitWebView* view);

}  // namespace calyphon::shell::gtk
