#pragma once
// The shell services the program registers, in their order of registration: running programs,
// dialogs, file-system access, operating-system information, system-wide shortcuts (none
// registered until the page asks), the SQL database, the opener; then the identity, window,
// web-view and path services the page is also granted. Single-instance enforcement and the
// event service belong to the shell itself.

#include <memory>
#include <vector>

#include "shell/context.h"
#include "shell/service.h"

namespace calyphon::services {

std::vector<std::unique_ptr<shell::Service>> granted_services(const shell::Identity& identity);

}  // namespace calyphon::services
