#pragma once
// What the program does with the row chosen in any of its native menus. The ids are:
//   window rows    "close", "minimize", "settings", "compact_mode", "always_on_top"
//   playlist rows  "playlist:clear", "playlist:add", "playlist:load"
//   track rows     "track:<action>:<index>", action one of play, play_next, edit, remove, reveal,
//                  index the 0-based playlist position as an unsigned 64-bit decimal
//   header row     "no_op"
// compared byte for byte; any other id is ignored.

#include <cstdint>
#include <string_view>

#include "shell/app.h"

namespace calyphon::app {

// Runs on the event-loop thread with the chosen row's id.
void handle_menu_event(shell::App& app, std::string_view id);

// Sends "track-action-reveal" with `index`; started on a thread of its own by the reveal row.
void notify_track_reveal(shell::App& app, std::uint64_t index);

}  // namespace calyphon::app
