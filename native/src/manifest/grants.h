#pragma once
// The shell services the page may call, for the windows the grants name.

#include <span>
#include <string_view>

#include "shell/grants.h"

namespace calyphon::manifest {

// Every granted "plugin:<service>|<command>" key.
std::span<const std::string_view> granted_commands();

shell::GrantPolicy grant_policy();

}  // namespace calyphon::manifest
