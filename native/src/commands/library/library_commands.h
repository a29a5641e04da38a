#pragma once
// The media library's commands over tracks, folders and single files. Each answers JSON: Tracks
// in their written form, texts, flags; a failure is the text the page is shown.

#include <string>
#include <vector>

#include "common/result.h"
#include "metadata/track.h"
#include "shell/app.h"
#include "shell/json.h"

namespace calyphon::commands {

Result<Json> get_track_metadata(const std::string& path);
// On success every window hears "metadata-updated" with the saved track.
Status save_track_metadata(shell::App& app, const std::string& path, const metadata::Track& update);
Json scan_tracks(const std::vector<std::string>& paths);
Result<Json> scan_directory(const std::string& path);
Result<Json> get_parent_dir(const std::string& path);
Result<Json> read_text_file(const std::string& path);
Result<Json> get_image_base64(const std::string& path);
bool check_playable_media(const std::vector<std::string>& paths);

}  // namespace calyphon::commands
