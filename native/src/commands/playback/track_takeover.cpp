/*
 * Keeps track of which track the shared path, time and rate cells describe. `record_track` writes
 * them directly and bumps a counter. `take_over` builds a callback that writes them later, but
 * only if the counter still holds the value seen when the chain was queued.
 */
#include "commands/playback/track_takeover.h"

#include <atomic>

namespace calyphon::commands {
namespace {

// Changed only with `current_path` locked, so that holding that lock freezes it.
std::atomic<std::uint64_t> g_recorded{0};

}  // namespace

// The locks are taken in the order path, start, end, the same order `take_over` uses, so the two
// never wait on each other.
void record_track(AudioState& state, const TrackRequest& track) {
  auto path = state.current_path->lock();
  auto start = state.start_time->lock();
  auto end = state.end_time->lock();
  *path = track.path;
  *start = track.start_time;
  *end = track.end_time;
  // The guards are still held here, so the counter changes while `current_path` is locked.
  g_recorded.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t recorded_tracks() { return g_recorded.load(std::memory_order_relaxed); }

std::function<void()> take_over(AudioState state, TrackRequest track, std::uint32_t rate, std::uint64_t recorded) {
  return [state = std::move(state), track = std::move(track), rate, recorded] {
    auto path = state.current_path->lock();
    // The check is made under the path lock, so no `record_track` can run between the check and
    // the writes below.
    if (g_recorded.load(std::memory_order_relaxed) != recorded) return;  // a newer track was opened
    auto start = state.start_time->lock();
    auto end = state.end_time->lock();
    *path = track.path;
    *start = track.start_time;
    *end = track.end_time;
    state.sample_rate->store(rate, std::memory_order_relaxed);
  };
}

}  // namespace calyphon::commands
