/*
 * Builds the rows of the window, track and playlist popup menus from two small row makers. Rows
 * are made fresh by value on every call. Track rows carry the entry's index in their ids, so the
 * handler can tell which entry was chosen.
 */
#include "desktop/menus/context_menus.h"

#include <cstdint>
#include <optional>
#include <string>

namespace calyphon::desktop {
namespace {

using shell::MenuItem;

// A plain clickable row; fields not given keep MenuItem's default member values.
MenuItem normal(std::string id, std::string label, std::optional<std::string> accelerator = {}) {
  return MenuItem{.kind = MenuItem::Kind::Normal,
                  .id = std::move(id),
                  .label = std::move(label),
                  .accelerator = std::move(accelerator)};
}

// A row showing a check mark set from `checked`, used to mirror a state of the page.
MenuItem check(std::string id, std::string label, bool checked, std::optional<std::string> accelerator = {}) {
  return MenuItem{.kind = MenuItem::Kind::Check,
                  .id = std::move(id),
                  .label = std::move(label),
                  .checked = checked,
                  .accelerator = std::move(accelerator)};
}

}  // namespace

// Rows without an accelerator take the empty optional from the makers' default.
shell::Menu window_menu(bool is_always_on_top, bool is_compact) {
  return {
      check("always_on_top", "Always on Top", is_always_on_top, "CmdOrCtrl+T"),
      check("compact_mode", "Compact Mode", is_compact),
      normal("settings", "Settings", "CmdOrCtrl+,"),
      MenuItem::separator(),
      normal("minimize", "Minimize"),
      normal("close", "Close"),
  };
}

// For index UINT64_MAX, adding 1 would wrap to 0, so the successor's text is written out instead.
shell::Menu track_menu(std::uint64_t index, const std::string& name) {
  // The header counts from 1 like the playlist view; the ids keep the 0-based index. The
  // position is computed in text so that the last index still gets its successor.
  std::string position = index == UINT64_MAX ? "18446744073709551616" : std::to_string(index + 1);
  // Example: index 4 with name "Intro" gives the header "5 Intro".
  MenuItem header = normal("no_op", position + " " + name);
  // Disabled, so the header is shown but can never be chosen as a command.
  header.enabled = false;
  // The ids take the 0-based index as text, so index 4 gives "track:play:4" and "track:remove:4".
  const std::string i = std::to_string(index);
  return {
      header,
      MenuItem::separator(),
      normal("track:play:" + i, "Play"),
      normal("track:play_next:" + i, "Play Next"),
      MenuItem::separator(),
      normal("track:reveal:" + i, "Show in File Manager"),
      normal("track:edit:" + i, "Edit Tags..."),
      MenuItem::separator(),
      normal("track:remove:" + i, "Remove from Playlist"),
  };
}

shell::Menu playlist_menu() {
  return {
      normal("playlist:add", "Add Tracks..."),
      normal("playlist:load", "Load Playlist File..."),
      MenuItem::separator(),
      normal("playlist:clear", "Clear Playlist"),
  };
}

}  // namespace calyphon::desktop
