#pragma once
// The application that was frontmost when the program last came forward, where the next toggle
// gives the focus back; none at first and once it has been given back. A type of its own, so that
// AudioState can hold it by name.

#include <optional>
#include <string>

#include "common/locked.h"

namespace calyphon::desktop {

struct PreviousFrontmostApp : Locked<std::optional<std::string>> {};

}  // namespace calyphon::desktop
