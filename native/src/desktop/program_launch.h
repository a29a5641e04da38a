#pragma once
// Starting another program: named without a folder and found on the executable search path,
// given an argument list (never a shell command line), not waited for.

#include <string>
#include <vector>

#include "common/result.h"

namespace calyphon::desktop {

// Starts `argv[0]` with `argv`; the error is the system's text for a start that failed. The
// started program is reaped by the system, so none is left behind as a zombie.
Status start_program(const std::vector<std::string>& argv);

}  // namespace calyphon::desktop
