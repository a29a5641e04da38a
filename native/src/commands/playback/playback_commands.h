#pragma once
// The playback and equaliser commands: each hands its arguments to the engine and answers. The
// engine does the work, keeps its own locks and reports to the page itself.

#include <cstdint>

#include "audio/engine/track_request.h"
#include "common/result.h"
#include "playback_state/audio_state.h"
#include "shell/json.h"

namespace calyphon::commands {

// Plays the track (a file, or its stretch between the two times) at once, replacing whatever was queued.
Status play_track(AudioState& state, const audio::TrackRequest& track);
// As play_track, but leaves the queue paused on the track's first sample.
Status preload_track(AudioState& state, const audio::TrackRequest& track);
// Queues the track behind the queued ones, to follow without a gap.
Status prequeue_next_track(AudioState& state, const audio::TrackRequest& track);
Status seek_track(AudioState& state, double seconds);
void set_playback_state(AudioState& state, bool play);
void set_volume(AudioState& state, float volume);
Json get_playback_status(AudioState& state);
double get_audio_time(AudioState& state);
void update_eq(AudioState& state, std::uint64_t index, float gain);
void set_preamp(AudioState& state, float gain);
void toggle_eq(AudioState& state, bool enabled);

}  // namespace calyphon::commands
