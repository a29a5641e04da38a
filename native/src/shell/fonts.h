#pragma once
// Fonts the program carries, for the text the toolkit draws itself (menus, file dialogs) besides
// the system's fonts.

#include <string>

#include "common/result.h"

namespace calyphon::shell {

// Makes every font file in `folder` available to the toolkit's text for the rest of the process;
// text laid out from then on finds them. On the main thread.
Status add_font_folder(const std::string& folder);

// The same from any thread: what fontconfig learns of the folder's files, the slow part when they
// are new, is read on the calling thread; the folder is added on the main thread soon after, and a
// failure is logged.
void add_font_folder_soon(const std::string& folder);

}  // namespace calyphon::shell
