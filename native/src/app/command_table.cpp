// The table of the program's commands: one readable list, grouped by the subsystem that owns each.
// Every entry reads the values the shell supplies first, then the JSON keys, one statement each,
// so the order of the reads is the order written here.

#include "app/command_table.h"

#include <string>
#include <vector>

#include "commands/library/library_commands.h"
#include "commands/playlist/playlist_commands.h"

namespace calyphon::app {
namespace {

const std::vector<CommandEntry> kCommands = {
    // Playback and equaliser

    // Media library
    {"scan_tracks", Run::Sync, [](CommandCall& c) -> Result<Json> {
       std::vector<std::string> paths = c.texts("paths");
       return commands::scan_tracks(paths);
     }},
    {"scan_directory", Run::Sync, [](CommandCall& c) -> Result<Json> {
       std::string path = c.text("path");
       return commands::scan_directory(path);
     }},
    {"get_parent_dir", Run::Sync, [](CommandCall& c) -> Result<Json> {
       std::string path = c.text("path");
       return commands::get_parent_dir(path);
     }},
    {"read_text_file", Run::Sync, [](CommandCall& c) -> Result<Json> {
       std::string path = c.text("path");
       return commands::read_text_file(path);
     }},
    {"get_image_base64", Run::Sync, [](CommandCall& c) -> Result<Json> {
       std::string path = c.text("path");
       return commands::get_image_base64(path);
     }},
    {"check_playable_media", Run::Sync, [](CommandCall& c) -> Result<Json> {
       std::vector<std::string> paths = c.texts("paths");
       return Json(commands::check_playable_media(paths));
     }},
    {"get_track_metadata", Run::Sync, [](CommandCall& c) -> Result<Json> {
       std::string path = c.text("path");
       return commands::get_track_metadata(path);
     }},
    {"save_track_metadata", Run::Sync, [](CommandCall& c) -> Result<Json> {
       shell::App& app = c.app();
       std::string path = c.text("path");
       metadata::Track update = c.track("update");
       return answer(commands::save_track_metadata(app, path, update));
     }},
    {"load_m3u", Run::Sync, [](CommandCall& c) -> Result<Json> {
       std::string path = c.text("path");
       return commands::load_m3u(path);
     }},
    {"save_m3u", Run::Sync, [](CommandCall& c) -> Result<Json> {
       std::string path = c.text("path");
       std::vector<metadata::Track> tracks = c.tracks("tracks");
       return answer(commands::save_m3u(path, tracks));
     }},

    // Desktop integration

    // Secondary windows
};

}  // namespace

std::span<const CommandEntry> command_table() { return kCommands; }

}  // namespace calyphon::app
