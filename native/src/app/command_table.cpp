// The table of the program's commands: one readable list, grouped by the subsystem that owns each.
// Every entry reads the values the shell supplies first, then the JSON keys, one statement each,
// so the order of the reads is the order written here.

#include "app/command_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/secondary_windows.h"
#include "audio/engine/track_request.h"
#include "commands/library/library_commands.h"
#include "commands/playback/playback_commands.h"
#include "commands/playlist/playlist_commands.h"
#include "commands/system/file_association_commands.h"
#include "commands/system/system_commands.h"
#include "commands/system/system_controls_command.h"
#include "shell/file_handles.h"

namespace calyphon::app {
namespace {

// The track the opening commands name: "path", then "startTime" and "endTime", in that order.
audio::TrackRequest track_request(CommandCall& c) {
  // Three separate statements fix the order of the reads. If "path" is missing and "startTime" is
  // malformed, the rejection names "path", because that read fails first and the others never run.
  std::string path = c.text("path");
  std::optional<double> start_time = c.optional_f64("startTime");
  std::optional<double> end_time = c.optional_f64("endTime");
  return {std::move(path), start_time, end_time};
}

// The dispatcher searches this list from the top by name, so if two entries share a name only the
// first is ever reached. Moving an entry therefore changes nothing but which duplicate wins.
const std::vector<CommandEntry> kCommands = {
    // Playback and equaliser
    {"play_track", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       // The shell-supplied state is taken before any JSON key, as every entry does, so the keys
       // read after it decide which argument a rejection names.
       AudioState& state = c.state();
       audio::TrackRequest track = track_request(c);
       // answer turns the command's Status into null on success or into its failure text.
       return answer(commands::play_track(state, track));
     }},
    {"preload_track", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       AudioState& state = c.state();
       audio::TrackRequest track = track_request(c);
       return answer(commands::preload_track(state, track));
     }},
    {"prequeue_next_track", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       AudioState& state = c.state();
       audio::TrackRequest track = track_request(c);
       return answer(commands::prequeue_next_track(state, track));
     }},
    {"set_playback_state", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       AudioState& state = c.state();
       // A missing or non-boolean "play" throws before set_playback_state runs, so the playback
       // state is left as it was.
       bool play = c.flag("play");
       commands::set_playback_state(state, play);
       return Json(nullptr);
     }},
    {"seek_track", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       AudioState& state = c.state();
       double seconds = c.f64("seconds");
       return answer(commands::seek_track(state, seconds));
     }},
    {"set_volume", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       AudioState& state = c.state();
       float volume = c.f32("volume");
       commands::set_volume(state, volume);
       return Json(nullptr);
     }},
    {"get_playback_status", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       AudioState& state = c.state();
       // This command's result is already a Result<Json> and goes back unchanged, so its own
       // failure text reaches the page as it is.
       return commands::get_playback_status(state);
     }},
    {"get_audio_time", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       AudioState& state = c.state();
       // The plain value is wrapped in Json here, so this command can never answer with an error.
       return Json(commands::get_audio_time(state));
     }},
    {"update_eq", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       AudioState& state = c.state();
       // The band index is read before the gain, so a request that is wrong in both is rejected
       // for "index".
       std::uint64_t index = c.index("index");
       float gain = c.f32("gain");
       commands::update_eq(state, index, gain);
       return Json(nullptr);
     }},
    {"toggle_eq", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       AudioState& state = c.state();
       bool enabled = c.flag("enabled");
       commands::toggle_eq(state, enabled);
       return Json(nullptr);
     }},
    {"set_preamp", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       AudioState& state = c.state();
       float gain = c.f32("gain");
       commands::set_preamp(state, gain);
       return Json(nullptr);
     }},

    // Media library
    {"scan_tracks", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       // Every element of "paths" must read as text, or the whole call is rejected before scanning
       // starts.
       std::vector<std::string> paths = c.texts("paths");
       return commands::scan_tracks(paths);
     }},
    {"scan_directory", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       std::string path = c.text("path");
       return commands::scan_directory(path);
     }},
    {"get_parent_dir", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       std::string path = c.text("path");
       return commands::get_parent_dir(path);
     }},
    {"read_text_file", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       std::string path = c.text("path");
       return commands::read_text_file(path);
     }},
    {"get_image_base64", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       std::string path = c.text("path");
       return commands::get_image_base64(path);
     }},
    {"check_playable_media", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       std::vector<std::string> paths = c.texts("paths");
       return Json(commands::check_playable_media(paths));
     }},
    {"get_track_metadata", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       std::string path = c.text("path");
       return commands::get_track_metadata(path);
     }},
    {"save_track_metadata", Run::Async,
     [](CommandCall& c) -> Result<Json> {
       // This entry is Run::Async, so its body runs later in a task of the shell's runtime. The
       // App reference it reads is the one the dispatcher captured by reference.
       shell::App& app = c.app();
       std::string path = c.text("path");
       // The whole "update" Track, path check included, must read before saving begins, so a
       // malformed update never touches the file at "path".
       metadata::Track update = c.track("update");
       return answer(commands::save_track_metadata(app, path, update));
     }},
    {"load_m3u", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       std::string path = c.text("path");
       return commands::load_m3u(path);
     }},
    {"save_m3u", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       std::string path = c.text("path");
       // One track with a bad path rejects the whole list under "tracks", so no partial playlist
       // is ever written.
       std::vector<metadata::Track> tracks = c.tracks("tracks");
       return answer(commands::save_m3u(path, tracks));
     }},

    // Desktop integration
    {"show_context_menu", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       shell::Window& window = c.window();
       // "isAlwaysOnTop" is read before "isCompact", so when both are missing the rejection names
       // "isAlwaysOnTop".
       bool is_always_on_top = c.flag("isAlwaysOnTop");
       bool is_compact = c.flag("isCompact");
       return answer(commands::show_context_menu(window, is_always_on_top, is_compact));
     }},
    {"show_track_context_menu", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       shell::Window& window = c.window();
       // The row index comes before its name, matching the declared order of this command's keys.
       std::uint64_t index = c.index("index");
       std::string name = c.text("name");
       return answer(commands::show_track_context_menu(window, index, name));
     }},
    {"show_playlist_context_menu", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       shell::Window& window = c.window();
       return answer(commands::show_playlist_context_menu(window));
     }},
    {"cycle_windows", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       shell::App& app = c.app();
       commands::cycle_windows(app);
       return Json(nullptr);
     }},
    {"get_app_version_info", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       shell::App& app = c.app();
       return commands::get_app_version_info(app);
     }},
    {"reveal_in_file_manager", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       std::string path = c.text("path");
       // Spare file handles are checked only after "path" has read. A request with no path is
       // therefore rejected for its argument, and one made while handles run short fails with the
       // room error text without reveal_in_file_manager being called.
       if (Status room = shell::file_handles_to_spare(shell::kGLibCallFileHandles); !room) return Error{room.error()};
       return answer(commands::reveal_in_file_manager(path));
     }},
    {"focus_window", Run::Async,
     [](CommandCall& c) -> Result<Json> {
       shell::App& app = c.app();
       std::string label = c.text("label");
       return answer(commands::focus_window(app, label));
     }},
    {"toggle_app_focus", Run::Async,
     [](CommandCall& c) -> Result<Json> {
       shell::App& app = c.app();
       // Both the App and the AudioState are taken before the body runs, and the command reads no
       // JSON keys, so the arguments can never be the reason it fails.
       AudioState& state = c.state();
       commands::toggle_app_focus(app, state);
       return Json(nullptr);
     }},
    {"sync_system_controls", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       AudioState& state = c.state();
       // The Track is read and its path checked before "isPlaying", so a bad track is reported
       // first.
       metadata::Track track = c.track("track");
       bool is_playing = c.flag("isPlaying");
       return commands::sync_system_controls(state, track, is_playing);
     }},
    {"check_file_associations", Run::Sync,
     [](CommandCall&) -> Result<Json> { return commands::check_file_associations(); }},
    {"toggle_file_association", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       std::string extension = c.text("extension");
       // "extension" is read before "active", so a call missing both is rejected for "extension".
       bool active = c.flag("active");
       return Json(commands::toggle_file_association(extension, active));
     }},
    {"open_default_apps_settings", Run::Sync,
     [](CommandCall&) -> Result<Json> {
       // This command reads nothing from the call, so it cannot be rejected for an argument.
       commands::open_default_apps_settings();
       return Json(nullptr);
     }},

    // Secondary windows
    {"open_settings_window", Run::Async,
     [](CommandCall& c) -> Result<Json> {
       shell::App& app = c.app();
       // The window opens from a task; answer reports whether opening it succeeded.
       return answer(open_settings_window(app));
     }},
    {"open_tag_editor", Run::Async,
     [](CommandCall& c) -> Result<Json> {
       shell::App& app = c.app();
       // "path" is read before the editor opens, so a missing path fails the call without creating
       // a window.
       std::string path = c.text("path");
       return answer(open_tag_editor(app, path));
     }},
};

}  // namespace

// The span views kCommands, a namespace-scope object that lives until the program ends, so callers
// may keep the span.
std::span<const CommandEntry> command_table() { return kCommands; }

}  // namespace calyphon::app
