/*
 * Works out a chain's duration and wraps an opened decoder in the equaliser and the notifier. The
 * duration and the courier hookup both use the decoder, so they happen before it is moved into the
 * equaliser.
 */
#include "audio/engine/chain.h"

#include <cmath>

namespace calyphon::audio {

double chain_duration_secs(const DecoderSource& decoder) {
  double duration = 0.0;
  // A start of 30 s and an end of 90 s give 60 s. An end alone counts from the file's start.
  // 441000 frames at 44100 Hz give 10 s.
  if (decoder.start_time() && decoder.end_time())
    duration = *decoder.end_time() - *decoder.start_time();
  else if (decoder.end_time())
    duration = *decoder.end_time();
  else if (decoder.total_frames())
    duration = static_cast<double>(*decoder.total_frames()) / decoder.sample_rate();
  return std::isfinite(duration) && duration > 0.0 ? duration : 0.0;
}

std::unique_ptr<PlaybackChain> build_chain(const ChainCells& cells, EventCourier& events,
                                           std::unique_ptr<DecoderSource> decoder, SeekChannel::Sender sender,
                                           bool reset_position_on_start, std::function<void()> on_start) {
  const double duration = chain_duration_secs(*decoder);
  std::shared_ptr<EventCourier::Chain> news = events.enroll(std::move(on_start));
  decoder->report_trouble_to(news);
  auto eq = std::make_unique<EqSource>(std::move(decoder), EqCells::of(cells));
  return std::make_unique<PlaybackChain>(std::move(eq), std::move(sender), NotifierCells::of(cells), duration,
                                         reset_position_on_start, std::move(news));
}

}  // namespace calyphon::audio
