#pragma once
// The queue's state as the page sees it: the payload of "playback-status" and the answer of
// `get_playback_status`.

#include "audio/output/playback_queue.h"

namespace calyphon::audio {

struct PlaybackStatus {
  bool is_empty = true;
  bool is_paused = false;
  float volume = 1.0f;

  // One look at the queue; the caller holds the engine's control lock.
  static PlaybackStatus of(PlaybackQueue& queue);
};

}  // namespace calyphon::audio
