#pragma once
// A native popup menu as the program describes it: a list of rows built for one showing.

#include <optional>
#include <string>
#include <vector>

namespace calyphon::shell {

struct MenuItem {
  enum class Kind { Normal, Check, Separator };
  Kind kind = Kind::Normal;
  std::string id;  // what the menu handler receives when the row is chosen
  std::string label;
  bool enabled = true;
  bool checked = false;                    // check rows only
  std::optional<std::string> accelerator;  // shown beside the row, e.g. "CmdOrCtrl+T"

  static MenuItem separator() {
    MenuItem item;
    item.kind = Kind::Separator;
    return item;
  }
};

using Menu = std::vector<MenuItem>;

}  // namespace calyphon::shell
