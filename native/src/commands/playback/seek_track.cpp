// seek_track: a paused track is reopened at the position; a playing one is sent the position
// through its seek channel and jumps there on the render thread.

#include "commands/playback/chain.h"
#include "commands/playback/playback_commands.h"

namespace calyphon::commands {
namespace {

constexpr const char* kCannotSeek = "Cannot seek right now";

Status reopen_paused_at(shell::App& app, AudioState& state, double seconds) {
  auto events = event_courier(app, state);
  if (!events) return Error{events.error()};
  TrackRequest track;
  {
    auto path = state.current_path->lock();
    if (!*path) return Error{kCannotSeek};
    track.path = **path;
  }
  track.start_time = *state.start_time->lock();
  track.end_time = *state.end_time->lock();

  {
    auto queue = state.output_queue->lock();
    if (auto queued = queue_alone(state, *events.value(), **queue, track, seconds); !queued) return queued;
    (*queue)->pause();
  }
  emit_status(app, state);
  return Ok{};
}

Status send_to_playing(shell::App& app, AudioState& state, double seconds) {
  {
    auto slot = state.seek_sender->lock();
    if (!*slot || !(*slot)->send(seconds)) return Error{kCannotSeek};
    state.frames_played->store(frames_at(state.sample_rate->load(), seconds));
    state.position_secs->store(seconds);
  }
  emit_status(app, state);  // after seek_sender is released: it locks output_queue, an earlier lock
  return Ok{};
}

}  // namespace

Status seek_track(shell::App& app, AudioState& state, double seconds) {
  bool paused;
  {
    auto queue = state.output_queue->lock();
    paused = (*queue)->is_paused();
  }
  return paused ? reopen_paused_at(app, state, seconds) : send_to_playing(app, state, seconds);
}

}  // namespace calyphon::commands
