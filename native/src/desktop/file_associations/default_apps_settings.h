#pragma once
// Opens the desktop's own settings page for default applications, where the user can choose
// players for every type, not only the program's eight.

#include "common/result.h"

namespace calyphon::desktop {

// Starts the first settings program of the known desktops that is installed. Fails when none
// is, or when it cannot be started.
Status open_default_apps_settings();

}  // namespace calyphon::desktop
