#pragma once
// The desktop's own dialogs: the file chooser and the message box. Each is modal to the active
// window, is shown on the event-loop thread and returns at once; `done` runs there once the user
// closes it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace calyphon::shell {

struct FileFilter {
  std::string name;
  std::vector<std::string> patterns;  // shell-style file-name patterns: "*.[mM][pP]3"
};

struct FileChoice {
  enum class Kind { Open, OpenFolder, Save };
  Kind kind = Kind::Open;
  std::optional<std::string> title;
  bool multiple = false;  // Open and OpenFolder only
  std::vector<FileFilter> filters;
  // Where the chooser starts: a folder to show, or a file to select (Open) or to name (Save).
  std::optional<std::string> default_path;
};

// `done` gets the chosen paths; none when the chooser was cancelled.
void choose_files(const FileChoice& choice, std::function<void(std::optional<std::vector<std::string>>)> done);

struct MessageBox {
  enum class Buttons { YesNo, OkCancel, Ok };
  enum class Kind { Info, Warning, Error };
  std::string message;
  std::optional<std::string> title;
  Kind kind = Kind::Info;
  Buttons buttons = Buttons::Ok;
  std::optional<std::string> ok_label;      // in place of "_Yes" or "_OK"
  std::optional<std::string> cancel_label;  // in place of "_No" or "_Cancel"
};

// `done` learns whether the user chose Yes or OK.
void show_message_box(const MessageBox& box, std::function<void(bool)> done);

}  // namespace calyphon::shell
