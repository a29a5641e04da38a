/*
 * Turns each engine listener call into a window event: null payloads for the two track events, the
 * position in seconds, or the status as JSON. `emit` drops events while no application is set.
 */
#include "commands/playback/page_events.h"

#include "commands/playback/status_json.h"

namespace calyphon::commands {

void PageEvents::track_ending_soon() { emit("track-ending-soon", Json(nullptr)); }
void PageEvents::track_finished() { emit("track-finished", Json(nullptr)); }
void PageEvents::time_update(double position_secs) { emit("time-update", Json(position_secs)); }
void PageEvents::playback_status(const audio::PlaybackStatus& status) { emit("playback-status", to_json(status)); }

void PageEvents::emit(const char* event, const Json& payload) {
  // The acquire load pairs with the release store in `reach`, so an application seen here is fully
  // published.
  if (shell::App* app = app_.load(std::memory_order_acquire)) app->emit(event, payload);
}

}  // namespace calyphon::commands
