// The commands on the queue itself: pause and play, volume, status.

#include "audio/status/playback_status.h"
#include "commands/playback/playback_commands.h"

namespace calyphon::commands {

void emit_status(shell::App& app, AudioState& state) {
  auto queue = state.output_queue->lock();
  app.emit("playback-status", audio::to_json(audio::PlaybackStatus::of(**queue)));
}

void set_playback_state(shell::App& app, AudioState& state, bool play) {
  {
    auto queue = state.output_queue->lock();
    if (play)
      (*queue)->play();
    else
      (*queue)->pause();
  }
  emit_status(app, state);
}

void set_volume(AudioState& state, float volume) {
  auto queue = state.output_queue->lock();
  (*queue)->set_volume(volume);  // no range check: above 1 amplifies
}

Json get_playback_status(AudioState& state) {
  auto queue = state.output_queue->lock();
  return audio::to_json(audio::PlaybackStatus::of(**queue));
}

}  // namespace calyphon::commands
