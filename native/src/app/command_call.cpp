/*
 * Turns one JSON argument into a Track or a list of Tracks: a reader error goes to fail, and every
 * path goes to check_path under the same key before the value is returned.
 */
#include "app/command_call.h"

#include "metadata/track_json.h"

namespace calyphon::app {

metadata::Track CommandCall::track(const char* key) {
  auto track = metadata::track_from_json(required(key));
  if (!track) fail(key, track.error());
  // The path is checked only after the whole Track has been read.
  check_path(key, track.value().path);
  return std::move(track).value();
}

std::vector<metadata::Track> CommandCall::tracks(const char* key) {
  auto tracks = metadata::tracks_from_json(required(key));
  if (!tracks) fail(key, tracks.error());
  for (const metadata::Track& track : tracks.value()) check_path(key, track.path);
  return std::move(tracks).value();
}

}  // namespace calyphon::app
