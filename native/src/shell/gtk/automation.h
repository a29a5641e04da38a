#pragma once
// Letting WebKitWebDriver drive the program, for the end-to-end tests only. Off unless the test
// harness asks for it: the driver starts the program with "--automation", or the harness sets
// CALYPHON_AUTOMATION=1. Never on by default: an automation session can do anything the page can.

#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <vector>

namespace calyphon::shell::gtk {

inline constexpr const char* kAutomationFlag = "--automation";

bool automation_requested(const std::vector<std::string>& args);

// Allows automation on `context`; a session that asks for a view gets the one `main_view` answers.
void allow_automation(WebKitWebContext* context, const std::string& name, const std::string& version,
                      std::function<WebKitWebView*()> main_view);

}  // namespace calyphon::shell::gtk
