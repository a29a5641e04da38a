#pragma once
// The program's fixed configuration as the shell builds the application from it.

#include "shell/context.h"

namespace calyphon::manifest {

shell::Context generate_context();

}  // namespace calyphon::manifest
