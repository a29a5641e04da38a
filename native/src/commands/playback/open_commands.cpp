// play_track, preload_track and prequeue_next_track: the commands that open a track and queue it.

#include <string>

#include "commands/playback/chain.h"
#include "commands/playback/playback_commands.h"
#include "commands/playback/track_takeover.h"
#include "files/regular_file.h"

namespace calyphon::commands {
namespace {

enum class After { Play, Pause };

// Each queued chain holds an open file, a thread and its buffers. The page queues one track behind
// the playing one; a second is allowed, and beyond that a call is refused before it opens anything.
constexpr std::size_t kMostWaitingChains = 2;
const std::string kQueueFull =
    "Too many tracks queued: at most " + std::to_string(kMostWaitingChains) + " may wait behind the playing one";

bool queue_full(audio::PlaybackQueue& queue) {
  const std::size_t queued = queue.len();
  return queued > kMostWaitingChains;  // the first of them is the playing one
}

// Replaces everything queued with the track, which then plays or waits paused on its first sample.
Status open_alone(shell::App& app, AudioState& state, const TrackRequest& track, After after) {
  // Refused before anything stops: what plays now plays on.
  if (auto regular = files::check_regular_file(track.path); !regular) return regular;
  auto events = event_courier(app, state);
  if (!events) return Error{events.error()};
  record_track(state, track);
  {
    auto queue = state.output_queue->lock();
    if (auto queued = queue_alone(state, *events.value(), **queue, track, std::nullopt); !queued) return queued;
    if (after == After::Play)
      (*queue)->play();
    else
      (*queue)->pause();
  }
  emit_status(app, state);
  return Ok{};
}

}  // namespace

Status play_track(shell::App& app, AudioState& state, const std::string& path, std::optional<double> start_time,
                  std::optional<double> end_time) {
  return open_alone(app, state, {path, start_time, end_time}, After::Play);
}

Status preload_track(shell::App& app, AudioState& state, const std::string& path, std::optional<double> start_time,
                     std::optional<double> end_time) {
  return open_alone(app, state, {path, start_time, end_time}, After::Pause);
}

Status prequeue_next_track(shell::App& app, AudioState& state, const std::string& path,
                           std::optional<double> start_time, std::optional<double> end_time) {
  if (auto regular = files::check_regular_file(path); !regular) return regular;
  auto events = event_courier(app, state);
  if (!events) return Error{events.error()};
  TrackRequest track{path, start_time, end_time};
  if (queue_full(**state.output_queue->lock())) return Error{kQueueFull};
  const std::uint64_t recorded = recorded_tracks();
  auto [sender, receiver] = audio::SeekChannel::make();
  auto decoder = audio::DecoderSource::open(path, start_time, end_time);
  if (!decoder) return Error{decoder.error()};
  decoder.value()->set_seek_receiver(std::move(receiver));
  const std::uint32_t rate = decoder.value()->sample_rate();

  auto queue = state.output_queue->lock();
  if (queue_full(**queue)) return Error{kQueueFull};  // filled up while the track was opened
  auto chain = build_chain(state, *events.value(), std::move(decoder).value(), std::move(sender), true,
                           take_over(state, std::move(track), rate, recorded));
  return (*queue)->append(std::move(chain));
}

}  // namespace calyphon::commands
