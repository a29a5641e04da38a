#pragma once
// The queue's state in JSON: the payload of "playback-status" and the answer of
// `get_playback_status`.

#include "audio/status/playback_status.h"
#include "shell/json.h"

namespace calyphon::commands {

// {"is_empty", "is_paused", "volume"} in this order. The volume is written as the shortest
// decimal that reads back as the same 32-bit float (0.7, not 0.699999988079071).
Json to_json(const audio::PlaybackStatus& status);

// The shortest decimal of `value` as a 32-bit float, as a 64-bit JSON number.
double shortest_decimal(float value);

}  // namespace calyphon::commands
