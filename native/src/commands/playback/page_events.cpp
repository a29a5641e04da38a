#include "commands/playback/page_events.h"

namespace calyphon::commands {

void PageEvents::track_ending_soon() { app_.emit("track-ending-soon", Json(nullptr)); }
void PageEvents::track_finished() { app_.emit("track-finished", Json(nullptr)); }

}  // namespace calyphon::commands
