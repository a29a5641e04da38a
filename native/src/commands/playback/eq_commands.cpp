// The equaliser settings and the position clock: plain lock-free cells that the chain polls.

#include "commands/playback/playback_commands.h"

namespace calyphon::commands {

void update_eq(AudioState& state, std::uint64_t index, float gain) {
  if (index < kEqBands) (*state.eq_gains)[index].store(gain);
}

void set_preamp(AudioState& state, float gain) { state.preamp->store(gain); }

void toggle_eq(AudioState& state, bool enabled) { state.eq_enabled->store(enabled); }

double get_audio_time(AudioState& state) {
  std::uint32_t rate = state.sample_rate->load();
  if (rate == 0) rate = 44100;
  return static_cast<double>(state.frames_played->load()) / rate;
}

}  // namespace calyphon::commands
