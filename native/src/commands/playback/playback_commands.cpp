#include "commands/playback/playback_commands.h"

#include "audio/engine/engine.h"
#include "commands/playback/status_json.h"

namespace calyphon::commands {

Status play_track(AudioState& state, const std::string& path, std::optional<double> start_time,
                  std::optional<double> end_time) {
  return state.engine->open({path, start_time, end_time}, false);
}

Status preload_track(AudioState& state, const std::string& path, std::optional<double> start_time,
                     std::optional<double> end_time) {
  return state.engine->open({path, start_time, end_time}, true);
}

Status prequeue_next_track(AudioState& state, const std::string& path, std::optional<double> start_time,
                           std::optional<double> end_time) {
  return state.engine->enqueue({path, start_time, end_time});
}

Status seek_track(AudioState& state, double seconds) { return state.engine->seek(seconds); }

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
