/*
 * Builds the playback chain of decoder, equaliser and notifier and queues a track alone in it. The
 * chain's duration comes from the decoder's times or frame count. The one event courier is created
 * lazily in `state.events`. `queue_alone` empties the queue, makes a fresh seek channel and
 * publishes its sender, opens the decoder, sets the clock cells to the opening position, and only
 * then builds and appends the chain.
 */
#include "commands/playback/chain.h"

#include <cmath>

#include "commands/playback/page_events.h"

namespace calyphon::commands {

double chain_duration_secs(const audio::DecoderSource& decoder) {
  double duration = 0.0;
  // A start and an end give their difference (start 30, end 90 gives 60); an end alone counts from
  // zero (90); otherwise the frame count over the rate is used (441000 frames at 44100 Hz gives
  // 10).
  if (decoder.start_time() && decoder.end_time())
    duration = *decoder.end_time() - *decoder.start_time();
  else if (decoder.end_time())
    duration = *decoder.end_time();
  else if (decoder.total_frames())
    duration = static_cast<double>(*decoder.total_frames()) / decoder.sample_rate();
  // A negative, infinite or NaN result becomes 0; for example, start 30 and end 20 give -10 and so
  // 0.
  return std::isfinite(duration) && duration > 0.0 ? duration : 0.0;
}

Result<std::shared_ptr<audio::EventCourier>> event_courier(shell::App& app, AudioState& state) {
  // The slot stays locked while the courier starts, so two calls that arrive together start only
  // one courier.
  auto slot = state.events->lock();
  if (!*slot) {
    auto started = audio::EventCourier::start(std::make_shared<PageEvents>(app));
    if (!started) return Error{started.error()};
    *slot = std::move(started).value();
  }
  return *slot;
}

std::unique_ptr<PlaybackChain> build_chain(AudioState& state, audio::EventCourier& events,
                                           std::unique_ptr<audio::DecoderSource> decoder,
                                           audio::SeekChannel::Sender sender, bool reset_position_on_start,
                                           std::function<void()> on_start) {
  const double duration = chain_duration_secs(*decoder);
  // The equaliser is given the shared gain cells of `state`, so later equaliser commands reach a
  // chain that is already queued.
  auto eq = std::make_unique<audio::EqSource>(std::move(decoder), audio::EqCells::of(state));
  return std::make_unique<PlaybackChain>(
      std::move(eq), std::move(sender),
      audio::NotifierCells{state.seek_sender, state.frames_played, state.position_secs}, duration,
      reset_position_on_start, events.enroll(std::move(on_start)));
}

Status queue_alone(AudioState& state, audio::EventCourier& events, audio::PlaybackQueue& queue,
                   const TrackRequest& track, std::optional<double> at) {
  queue.clear();  // returns once the render thread has let go of every chain; leaves it paused

  auto [sender, receiver] = audio::SeekChannel::make();
  *state.seek_sender->lock() = sender;
  auto decoder = audio::DecoderSource::open(track.path, track.start_time, track.end_time);
  if (!decoder) return Error{decoder.error()};
  decoder.value()->set_seek_receiver(std::move(receiver));
  if (at) (void)decoder.value()->seek(*at);  // a failed seek plays from where the reader is
  const std::uint32_t rate = decoder.value()->sample_rate();
  state.sample_rate->store(rate);
  state.frames_played->store(at ? frames_at(rate, *at) : 0);
  state.position_secs->store(at.value_or(0.0));

  // A chain opened at a position keeps the position just stored past its first sample.
  auto chain = build_chain(state, events, std::move(decoder).value(), std::move(sender), !at);
  return queue.append(std::move(chain));
}

}  // namespace calyphon::commands
