#pragma once
// The two windows the page opens on demand besides "main": settings and the tag editor. At most
// one of each exists; a call finds the open one by its label and creates one only when there is
// none. Both run as tasks of the asynchronous runtime.

#include <string>

#include "common/result.h"
#include "shell/app.h"

namespace calyphon::app {

// Brings "settings" forward, creating it when it is not open.
Status open_settings_window(shell::App& app);

// Opens "tag_editor" on `path`; an open tag editor is brought forward instead and every window
// is sent "change-track" with the path. The path is not examined: the page reports its failures.
Status open_tag_editor(shell::App& app, const std::string& path);

// Every byte of `text` other than ASCII letters, digits and "-._~" as "%XX", upper-case hex.
std::string percent_encode(const std::string& text);

}  // namespace calyphon::app
