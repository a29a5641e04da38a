#pragma once
// The desktop's file manager through the freedesktop org.freedesktop.FileManager1 interface on
// the session bus: the one standard way to show a file selected in its folder.

#include <gio/gio.h>

#include <functional>
#include <string>

namespace calyphon::desktop {

// Whether a file manager serves the interface now or can be started by the bus for it. Both
// questions go to the bus daemon itself, which answers at once.
bool file_manager_available(GDBusConnection* bus);

// Asks the file manager to show `uri` selected. Not waited for: the answer arrives on the
// calling thread's main context, and `on_failure` runs there with the error text if it failed.
void show_item(GDBusConnection* bus, const std::string& uri, std::function<void(const std::string&)> on_failure);

}  // namespace calyphon::desktop
