#pragma once
// The picture behind a cover link, served on the program's page scheme when a page shows it.

#include <optional>
#include <string_view>

#include "shell/context.h"

namespace calyphon::commands {

// The cover picture of the file `url` names, with its MIME type; none when the URL names no
// regular file or the file has no cover. It reads the file: call it off the event-loop thread.
std::optional<shell::MadeFile> cover_file(std::string_view url);

}  // namespace calyphon::commands
