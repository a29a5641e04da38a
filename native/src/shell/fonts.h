#pragma once
// Fonts the program carries, for the text the toolkit draws itself (menus, file dialogs) besides
// the system's fonts.

#include <string>

#include "common/result.h"

namespace calyphon::shell {

// Makes every font file in `folder` available to the toolkit's text for the rest of the process.
// Called before the first window is shown, so that no text is laid out without them.
Status add_font_folder(const std::string& folder);

}  // namespace calyphon::shell
