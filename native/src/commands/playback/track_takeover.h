#pragma once
// Which track `current_path`, `start_time`, `end_time` and `sample_rate` name. The commands that
// open a track record it; a chain queued for gapless play records itself when it takes over, so
// that a later seek reopens, and converts positions for, the track actually playing. The render
// thread cannot take those locks, so the chain's courier thread does it after the first sample,
// and only when no command has recorded another track since the chain was queued.

#include <cstdint>
#include <functional>

#include "commands/playback/chain.h"
#include "playback_state/audio_state.h"

namespace calyphon::commands {

// Stores the track under the three locks, in lock order. Returns nothing; see `recorded_tracks`.
void record_track(AudioState& state, const TrackRequest& track);
// How many tracks the commands have recorded so far: a chain compares it at take-over.
std::uint64_t recorded_tracks();
// The take-over of a chain for `track` at `rate`, queued when `recorded` tracks had been recorded.
std::function<void()> take_over(AudioState state, TrackRequest track, std::uint32_t rate, std::uint64_t recorded);

}  // namespace calyphon::commands
