/*
 * Answers the version record from the application's own identity, and shows a path in the
 * desktop's file manager.
 */
#include "commands/system/system_commands.h"
#include "desktop/file_manager/reveal_in_file_manager.h"
#include "desktop/version/version_info.h"

namespace calyphon::commands {

Json get_app_version_info(shell::App& app) { return desktop::app_version_info(app.identity().version); }

Status reveal_in_file_manager(const std::string& path) { return desktop::reveal_in_file_manager(path); }

}  // namespace calyphon::commands
