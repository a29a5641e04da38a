#pragma once
// Track's two JSON forms. Written: an object with the nine keys in fixed order, absent values as
// null. Read: that object (other keys, the page's "id" among them, ignored) or an array of the
// nine values in field order.

#include <vector>

#include "common/result.h"
#include "metadata/track.h"
#include "shell/json.h"

namespace calyphon::metadata {

Json track_to_json(const Track& track);
Json tracks_to_json(const std::vector<Track>& tracks);

Result<Track> track_from_json(const Json& value);
Result<std::vector<Track>> tracks_from_json(const Json& value);

}  // namespace calyphon::metadata
