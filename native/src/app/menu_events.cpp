#include "app/menu_events.h"

#include <map>
#include <system_error>
#include <thread>

#include "app/menu_id.h"

namespace calyphon::app {
namespace {

const std::map<std::string_view, const char*> kPlaylistEvents = {
    {"clear", "playlist-action-clear"},
    {"add", "playlist-action-add"},
    {"load", "playlist-action-load"},
};

const std::map<std::string_view, const char*> kTrackEvents = {
    {"play", "track-action-play"},
    {"play_next", "track-action-play-next"},
    {"edit", "track-action-edit"},
    {"remove", "track-action-remove"},
};

void handle_track_row(shell::App& app, const TrackRow& row) {
  if (row.action == "reveal") {
    // The reveal answer of the page starts a program; the menu handler does not wait for it.
    try {
      std::thread([&app, index = row.index] { notify_track_reveal(app, index); }).detach();
    } catch (const std::system_error&) {
      // No thread to be had: the row does nothing, like any other row the program cannot serve.
    }
    return;
  }
  app.emit(kTrackEvents.at(row.action), Json(row.index));
}

void toggle_always_on_top(shell::App& app, shell::Window& main) {
  // The window is switched here; the event only lets the page mirror the new state. A state
  // that cannot be read counts as off, so the row switches it on.
  const bool on = !main.is_always_on_top();
  (void)main.set_always_on_top(on);
  app.emit("menu-always-on-top", Json(on));
}

void handle_window_row(shell::App& app, std::string_view id) {
  if (id == "settings") {
    app.emit("menu-settings", nullptr);
  } else if (id == "compact_mode") {
    app.emit("menu-compact-mode", nullptr);
  } else if (id == "close" || id == "minimize" || id == "always_on_top") {
    auto main = app.window("main");
    if (!main) return;
    if (id == "close") {
      (void)main->close();  // its close request then ends the program
    } else if (id == "minimize") {
      (void)main->minimize();
    } else {
      toggle_always_on_top(app, *main);
    }
  }
}

}  // namespace

void notify_track_reveal(shell::App& app, std::uint64_t index) { app.emit("track-action-reveal", Json(index)); }

void handle_menu_event(shell::App& app, std::string_view id) {
  if (id.starts_with("playlist:")) {
    auto it = kPlaylistEvents.find(id.substr(9));
    if (it != kPlaylistEvents.end()) app.emit(it->second, nullptr);
  } else if (id.starts_with("track:")) {
    if (auto row = parse_track_row(id)) handle_track_row(app, *row);
  } else {
    handle_window_row(app, id);
  }
}

}  // namespace calyphon::app
