/*
 * Reads emptiness, pause state and volume from the queue in one call.
 */
#include "audio/status/playback_status.h"

namespace calyphon::audio {

PlaybackStatus PlaybackStatus::of(PlaybackQueue& queue) { return {queue.empty(), queue.is_paused(), queue.volume()}; }

}  // namespace calyphon::audio
