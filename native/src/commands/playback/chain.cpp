#include "commands/playback/chain.h"

#include <cmath>

#include "commands/playback/page_events.h"

namespace calyphon::commands {

double chain_duration_secs(const audio::DecoderSource& decoder) {
  double duration = 0.0;
  if (decoder.start_time() && decoder.end_time())
    duration = *decoder.end_time() - *decoder.start_time();
  else if (decoder.end_time())
    duration = *decoder.end_time();
  else if (decoder.total_frames())
    duration = static_cast<double>(*decoder.total_frames()) / decoder.sample_rate();
  return std::isfinite(duration) && duration > 0.0 ? duration : 0.0;
}

Result<std::shared_ptr<audio::EventCourier>> event_courier(shell::App& app, AudioState& state) {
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
  auto eq = std::make_unique<audio::EqSource>(std::move(decoder), audio::EqCells::of(state));
  return std::make_unique<PlaybackChain>(
      std::move(eq), std::move(sender),
      audio::NotifierCells{state.seek_sender, state.frames_played, state.position_secs}, duration,
      reset_position_on_start, events.enroll(std::move(on_start)));
}

}  // namespace calyphon::commands
