/*
 * Forwards each playback and equaliser command to `state.engine`, which does the work; the
 * commands only pass their arguments and return the engine's answer.
 */
#include "commands/playback/playback_commands.h"

#include "audio/engine/engine.h"
#include "commands/playback/status_json.h"

namespace calyphon::commands {

// Only the flag passed to `open` differs between this command and `preload_track`: false here,
// true there.
Status play_track(AudioState& state, const audio::TrackRequest& track) { return state.engine->open(track, false); }

Status preload_track(AudioState& state, const audio::TrackRequest& track) { return state.engine->open(track, true); }

Status prequeue_next_track(AudioState& state, const audio::TrackRequest& track) { return state.engine->enqueue(track); }

Status seek_track(AudioState& state, double seconds) { return state.engine->seek(seconds); }

// The flag is mapped to the engine's `resume` or `pause`; a true value never restarts the track.
void set_playback_state(AudioState& state, bool play) {
  if (play)
    state.engine->resume();
  else
    state.engine->pause();
}

void set_volume(AudioState& state, float volume) { state.engine->set_volume(volume); }

Json get_playback_status(AudioState& state) { return to_json(state.engine->status()); }

double get_audio_time(AudioState& state) { return state.engine->audio_time(); }

void update_eq(AudioState& state, std::uint64_t index, float gain) { state.engine->set_eq_gain(index, gain); }

void set_preamp(AudioState& state, float gain) { state.engine->set_preamp(gain); }

void toggle_eq(AudioState& state, bool enabled) { state.engine->set_eq_enabled(enabled); }

}  // namespace calyphon::commands
