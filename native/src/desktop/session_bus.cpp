/*
 * Gets the shared session connection and stops its closing from ending the process.
 */
#include "desktop/session_bus.h"

namespace calyphon::desktop {

GDBusConnection* session_bus(GError** error) {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, error);
  // Nothing to change when no connection came back.
  if (bus != nullptr) outlive_the_bus(bus);
  return bus;
}

void outlive_the_bus(GDBusConnection* connection) { g_dbus_connection_set_exit_on_close(connection, FALSE); }

}  // namespace calyphon::desktop
