#pragma once
// The program's version record, as the settings window shows it.

#include "shell/json.h"

namespace calyphon::desktop {

// {"build", "build_date", "version"}, all texts, in that key order. The values are fixed when
// the program is built.
Json app_version_info();

}  // namespace calyphon::desktop
