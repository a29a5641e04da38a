#pragma once
// Track's two JSON forms. Written: an object with the nine keys in fixed order, absent values as
// null. Read: that object (other keys, the page's "id" among them, ignored) or an array of the
// nine values in field order.

#include <vector>

#include "common/result.h"
#include "metadata/track.h"
#include "shell/json.h"

namespace calyphon::metadata {

// Taken by value: a caller done with its tracks moves them in, and their texts move into the JSON
// instead of being copied (a folder's lyrics alone are megabytes).
Json track_to_json(Track track);
Json tracks_to_json(std::vector<Track> tracks);

Result<Track> track_from_json(const Json& value);
Result<std::vector<Track>> tracks_from_json(const Json& value);

}  // namespace calyphon::metadata
