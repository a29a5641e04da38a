/*
 * Passes the settings page's association commands straight to the desktop layer, which holds the
 * eight extensions and does the changes.
 */
#include "commands/system/file_association_commands.h"

#include "desktop/file_associations/associations.h"
#include "desktop/file_associations/default_apps_settings.h"

namespace calyphon::commands {

Json check_file_associations() { return desktop::association_states(); }

bool toggle_file_association(const std::string& extension, bool active) {
  return desktop::set_default(extension, active);
}

void open_default_apps_settings() { desktop::open_default_apps_settings(); }

}  // namespace calyphon::commands
