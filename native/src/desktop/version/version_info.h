#pragma once
// The program's version record, as the settings window shows it.

#include <string>

#include "shell/json.h"

namespace calyphon::desktop {

// {"build", "build_date", "version"}, all texts, in that key order. The build number and date
// are fixed when the program is built; `version` is the one the application's identity carries.
Json app_version_info(const std::string& version);

}  // namespace calyphon::desktop
