/*
 * Thin commands over the playlist reader and the M3U writer; a failure is passed on unchanged as
 * its text.
 */
#include "commands/playlist/playlist_commands.h"

#include <utility>

#include "metadata/playlist/m3u_write.h"
#include "metadata/playlist/playlist_load.h"
#include "metadata/track_json.h"

namespace calyphon::commands {

Result<Json> load_m3u(const std::string& path) {
  auto tracks = metadata::load_playlist(path);
  if (!tracks) return Error{tracks.error()};
  // On success, the loaded Tracks are handed over by move to become the JSON answer.
  return metadata::tracks_to_json(std::move(tracks).value());
}

Status save_m3u(const std::string& path, const std::vector<metadata::Track>& tracks) {
  return metadata::save_m3u(path, tracks);
}

}  // namespace calyphon::commands
