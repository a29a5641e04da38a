#pragma once
// The two directions between the player and the system media controls: the page's current
// track and playing state go to the now-playing display; remote commands come back as events.

#include <memory>

#include "common/locked.h"
#include "desktop/media_controls/media_controls.h"
#include "metadata/track.h"
#include "shell/app.h"

namespace calyphon::desktop {

// The system media controls the program keeps from start-up to the end of the run: none until
// start-up has made them, and none at all without a session bus. A type of its own, so that
// AudioState can hold it by name.
struct MediaControlsCell : Locked<std::shared_ptr<MediaControls>> {};

// Replaces the now-playing record and the playback state with `track` and `is_playing`.
// Holds the cell's lock throughout; does nothing while the cell is empty.
void sync_system_controls(Locked<std::shared_ptr<MediaControls>>& cell, const metadata::Track& track, bool is_playing);

// Sends the page event of a remote command ("system-play", ...) to every window, no payload.
// Position changes and anything else send nothing.
void handle_media_control_event(shell::App& app, MediaControlEvent event);

}  // namespace calyphon::desktop
