#pragma once
// The session bus connection the process shares (GLib's own, which GTK and the desktop libraries
// use as well). GDBus ends a process whose shared session connection closes, by raising SIGTERM:
// the player must outlive the bus (a desktop session's bus restarted, a test's private bus
// ended), so every use of the connection goes through here, where that is turned off.

#include <gio/gio.h>

namespace calyphon::desktop {

// A new reference to the shared session connection, which no longer ends the process when it
// closes; null, with `error` set when given, when there is no session bus.
GDBusConnection* session_bus(GError** error = nullptr);

// The same for the shared connection got otherwise (by an asynchronous g_bus_get).
void outlive_the_bus(GDBusConnection* connection);

}  // namespace calyphon::desktop
