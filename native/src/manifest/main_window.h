#pragma once
// The one window the program opens by itself, when the event loop is ready.

#include "shell/window.h"

namespace calyphon::manifest {

shell::WindowSettings main_window();

}  // namespace calyphon::manifest
