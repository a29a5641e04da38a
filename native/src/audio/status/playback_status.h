#pragma once
// The queue's state as the page sees it: the payload of "playback-status" and the answer of
// `get_playback_status`.

#include "audio/output/playback_queue.h"
#include "shell/json.h"

namespace calyphon::audio {

struct PlaybackStatus {
  bool is_empty = true;
  bool is_paused = false;
  float volume = 1.0f;

  // One look at the queue; the caller holds the `output_queue` lock.
  static PlaybackStatus of(PlaybackQueue& queue);
};

// {"is_empty", "is_paused", "volume"} in this order. The volume is written as the shortest
// decimal that reads back as the same 32-bit float (0.7, not 0.699999988079071).
Json to_json(const PlaybackStatus& status);

// The shortest decimal of `value` as a 32-bit float, as a 64-bit JSON number.
double shortest_decimal(float value);

}  // namespace calyphon::audio
