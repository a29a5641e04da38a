#pragma once
// Building a playback chain: decoder → equaliser → notifier, ready for the queue.

#include <functional>
#include <memory>

#include "audio/chain_cells.h"
#include "audio/decoder/decoder_source.h"
#include "audio/eq/eq_source.h"
#include "audio/notifier/event_courier.h"
#include "audio/notifier/notifying_source.h"
#include "audio/seek_channel.h"

namespace calyphon::audio {

using PlaybackChain = NotifyingSource<EqSource>;

// The chain's duration in seconds; 0 when it has none. Never negative: an end time before the
// start time gives no duration, so such a stretch plays to its end without a near-end event.
double chain_duration_secs(const DecoderSource& decoder);

// Wraps an opened decoder (its seek receiver already in place) in the equaliser and the notifier,
// enrolled with the courier `events`, which also carries the decoder's complaints off the render
// thread. `on_start` runs on the courier's thread after the chain's first sample.
std::unique_ptr<PlaybackChain> build_chain(const ChainCells& cells, EventCourier& events,
                                           std::unique_ptr<DecoderSource> decoder, SeekChannel::Sender sender,
                                           bool reset_position_on_start, std::function<void()> on_start = nullptr);

}  // namespace calyphon::audio
