#pragma once
// The page's push of its current track and playing state to the system media controls.

#include "metadata/track.h"
#include "playback_state/audio_state.h"
#include "shell/json.h"

namespace calyphon::commands {

// Always null: the media controls' own results are of no use to the page.
Json sync_system_controls(AudioState& state, const metadata::Track& track, bool is_playing);

}  // namespace calyphon::commands
