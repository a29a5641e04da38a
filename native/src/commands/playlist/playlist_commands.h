#pragma once
// Loading M3U, PLS and CUE playlists as Tracks and saving the page's playlist as M3U.

#include <string>
#include <vector>

#include "common/result.h"
#include "metadata/track.h"
#include "shell/json.h"

namespace calyphon::commands {

Result<Json> load_m3u(const std::string& path);
Status save_m3u(const std::string& path, const std::vector<metadata::Track>& tracks);

}  // namespace calyphon::commands
