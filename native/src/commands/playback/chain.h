#pragma once
// Building a playback chain: decoder → equaliser → notifier, ready for the queue.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "audio/decoder/decoder_source.h"
#include "audio/eq/eq_source.h"
#include "audio/frame_count.h"
#include "audio/notifier/event_courier.h"
#include "audio/notifier/notifying_source.h"
#include "audio/output/playback_queue.h"
#include "common/result.h"
#include "playback_state/audio_state.h"
#include "playback_state/seek_channel.h"
#include "shell/app.h"

namespace calyphon::commands {

using PlaybackChain = audio::NotifyingSource<audio::EqSource>;

// The track a command names: a file, or the stretch of it between two times.
struct TrackRequest {
  std::string path;
  std::optional<double> start_time;
  std::optional<double> end_time;
};

// The chain's duration in seconds; 0 when it has none. Never negative: an end time before the
// start time gives no duration, so such a stretch plays to its end without a near-end event.
double chain_duration_secs(const audio::DecoderSource& decoder);

// The engine's event courier, whose one thread sends every chain's events to the page in the
// chains' order. Started by the first call; fails with a text, and is tried again by the next
// call, when its thread cannot be started.
Result<std::shared_ptr<audio::EventCourier>> event_courier(shell::App& app, AudioState& state);

// Wraps an opened decoder (its seek receiver already in place) in the equaliser and the notifier.
// `on_start` runs on the courier's thread after the chain's first sample.
std::unique_ptr<PlaybackChain> build_chain(AudioState& state, audio::EventCourier& events,
                                           std::unique_ptr<audio::DecoderSource> decoder,
                                           audio::SeekChannel::Sender sender, bool reset_position_on_start,
                                           std::function<void()> on_start = nullptr);

// With the `output_queue` lock held (passed as `queue`): empties the queue, which leaves it
// paused, and queues the track alone, opened at `at` seconds into it (at its start when none),
// with the seek cells and the shared clock set for it. The caller then plays or keeps it paused.
Status queue_alone(AudioState& state, audio::EventCourier& events, audio::PlaybackQueue& queue,
                   const TrackRequest& track, std::optional<double> at);

using audio::frames_at;

}  // namespace calyphon::commands
