#pragma once
// "dialog": the desktop's own dialogs, answered when the user closes them.
//   open {title?, multiple?, directory?, filters?: [{name, extensions: ["mp3", ..]}], defaultPath?}
//     -> null when cancelled; the path chosen; a list of paths when `multiple`
//   save {title?, defaultPath?, filters?} -> null when cancelled, else the path chosen
//   ask {message, title?, kind?, okLabel?, cancelLabel?} -> true for "Yes" (or okLabel)
//   confirm {message, title?, kind?, okLabel?, cancelLabel?} -> true for "OK" (or okLabel)
//   message {message, title?, kind?, okLabel?} -> null once dismissed
// `kind` is "info" (the default), "warning" or "error". Dialogs are modal to the active window.

#include "services/command_service.h"

namespace calyphon::services {

class DialogService : public CommandService {
 public:
  DialogService();
};

// A file-name pattern that matches `extension` in any letter case: "mp3" -> "*.[mM][pP]3".
std::string any_case_pattern(const std::string& extension);

}  // namespace calyphon::services
