/*
 * Builds the list of shell services the page is granted, each newly constructed and owned by the
 * returned vector, in a fixed order of registration. Only the SQL, app and path services take
 * anything from the identity: the SQL service its data folder, the app service the identity
 * itself, and the path service its identifier.
 */
#include "services/granted_services.h"

#include "services/app_service.h"
#include "services/dialog_service.h"
#include "services/fs_service.h"
#include "services/global_shortcut_service.h"
#include "services/opener_service.h"
#include "services/os_service.h"
#include "services/path_service.h"
#include "services/program_running_service.h"
#include "services/sql_service.h"
#include "services/webview_service.h"
#include "services/window_service.h"

namespace calyphon::services {

std::vector<std::unique_ptr<shell::Service>> granted_services(const shell::Identity& identity) {
  // The page's databases live in the program's own data folder.
  auto data_folder = known_directory("appData", identity.identifier);
  std::vector<std::unique_ptr<shell::Service>> list;
  list.push_back(std::make_unique<ProgramRunningService>());
  list.push_back(std::make_unique<DialogService>());
  list.push_back(std::make_unique<FsService>());
  list.push_back(std::make_unique<OsService>());
  list.push_back(std::make_unique<GlobalShortcutService>());
  // For "appData", known_directory always sets a folder (the user data folder plus the
  // identifier), so value() here does not meet an error.
  list.push_back(std::make_unique<SqlService>(data_folder.value()));
  list.push_back(std::make_unique<OpenerService>());
  list.push_back(std::make_unique<AppService>(identity));
  list.push_back(std::make_unique<WindowService>());
  list.push_back(std::make_unique<WebviewService>());
  list.push_back(std::make_unique<PathService>(identity.identifier));
  return list;
}

}  // namespace calyphon::services
