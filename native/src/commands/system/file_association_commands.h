#pragma once
// The settings page's file-type associations: which of the player's eight types it is the
// default for, switching one on or off, and the desktop's own settings for all types.

#include <string>

#include "common/result.h"
#include "shell/json.h"

namespace calyphon::commands {

// An object of the eight extensions (".mp3", ...) to whether the program is their default.
Json check_file_associations();

// Whether the change was made; false for an extension outside the eight.
bool toggle_file_association(const std::string& extension, bool active);

// Never fails: a desktop without a settings program for it is logged, not reported.
void open_default_apps_settings();

}  // namespace calyphon::commands
