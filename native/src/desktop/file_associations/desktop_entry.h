#pragma once
// The program's desktop entry, com.quillmoor.calyphon.desktop, in the user's applications folder.
// A default in mimeapps.list only counts when the desktop can find the entry it names, so the
// entry is installed (or brought up to date) whenever the player is made a default handler.
// `cmake --install` writes the same text for the installed executable (native/install), so a
// program run from its prefix writes what is installed there.

#include <string>

namespace calyphon::desktop {

inline constexpr const char* kDesktopId = "com.quillmoor.calyphon.desktop";

// The entry's text for an executable at `executable`.
std::string desktop_entry_text(const std::string& executable);

// The executable's path from what /proc/self/exe reads: once the file has been replaced while
// the program runs (a rebuild), the kernel adds " (deleted)", but the path still names where
// the program is started from.
std::string executable_from_link(std::string link_target);

// Writes the entry for the running executable to $XDG_DATA_HOME/applications, unless it is
// already there with the same text. Answers 0, or the errno of the failed step.
int install_desktop_entry();

}  // namespace calyphon::desktop
