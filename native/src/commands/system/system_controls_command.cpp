/*
 * Pushes the page's track and playing flag to the system media controls held in `state`.
 */
#include "commands/system/system_controls_command.h"

#include "desktop/media_controls/system_controls.h"

namespace calyphon::commands {

Json sync_system_controls(AudioState& state, const metadata::Track& track, bool is_playing) {
  desktop::sync_system_controls(*state.media_controls, track, is_playing);
  // The controls' own outcome is not passed back; the page always receives null.
  return nullptr;
}

}  // namespace calyphon::commands
