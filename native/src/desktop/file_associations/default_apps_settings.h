#pragma once
// Opens the desktop's own settings page for default applications, where the user can choose
// players for every type, not only the program's eight.

namespace calyphon::desktop {

// Starts the first settings program of the known desktops that is installed. Where none is, or
// it cannot be started, the reason goes to standard error: the page has nothing to show for it.
void open_default_apps_settings();

}  // namespace calyphon::desktop
