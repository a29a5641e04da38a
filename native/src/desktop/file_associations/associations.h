#pragma once
// Default-player associations for the player's eight file types, kept in the user's
// mimeapps.list. Changes are reported on standard output as "[LS] " lines.

#include <string_view>

#include "shell/json.h"

namespace calyphon::desktop {

// True when the program is the default handler of every MIME type of the extension's type.
bool is_default(std::string_view extension);

// Makes the program the default handler of the extension's type (`on`) or takes it out of that
// type's defaults. False, with no line and no change, for an extension outside the table.
bool set_default(std::string_view extension, bool on);

// An object of the eight extensions (".mp3", ...) to whether the program is their default.
Json association_states();

}  // namespace calyphon::desktop
