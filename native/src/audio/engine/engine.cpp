#include "audio/engine/engine.h"

#include <string>

#include "audio/decoder/decoder_source.h"
#include "audio/engine/chain.h"
#include "audio/frame_count.h"
#include "audio/seek_channel.h"
#include "files/regular_file.h"

namespace calyphon::audio {
namespace {

constexpr const char* kCannotSeek = "Cannot seek right now";

// Each queued chain holds an open file and its buffers. The page queues one track behind the
// playing one; a second is allowed, and beyond that a call is refused before it opens anything.
constexpr std::size_t kMostWaitingChains = 2;
const std::string kQueueFull =
    "Too many tracks queued: at most " + std::to_string(kMostWaitingChains) + " may wait behind the playing one";

bool queue_full(PlaybackQueue& queue) {
  return queue.len() > kMostWaitingChains;  // the first of them is the playing one
}

}  // namespace

Engine::Engine(std::shared_ptr<PlaybackQueue> queue, std::shared_ptr<EngineListener> listener)
    : listener_(std::move(listener)),
      cells_(ChainCells::create()),
      control_(Control{.queue = std::move(queue), .current_track = std::nullopt, .recorded = 0, .courier = nullptr}) {}

Engine::~Engine() {
  std::unique_ptr<EventCourier> courier = std::move(control_.lock()->courier);
  courier.reset();  // outside the lock: a take-over it still delivers takes it
}

Status Engine::open(const TrackRequest& track, bool paused) {
  // Refused before anything stops: what plays now plays on.
  if (auto regular = files::check_regular_file(track.path); !regular) return regular;
  auto control = control_.lock();
  auto events = courier(*control);
  if (!events) return Error{events.error()};
  control->current_track = track;
  ++control->recorded;
  if (auto queued = queue_alone(*control, *events.value(), track, std::nullopt); !queued) return queued;
  if (paused)
    control->queue->pause();
  else
    control->queue->play();
  report_status(*control);
  return Ok{};
}

Status Engine::enqueue(const TrackRequest& track) {
  if (auto regular = files::check_regular_file(track.path); !regular) return regular;
  EventCourier* events = nullptr;  // kept until the engine ends, so it may be used past the lock
  std::uint64_t recorded = 0;
  {
    auto control = control_.lock();
    auto started = courier(*control);
    if (!started) return Error{started.error()};
    if (queue_full(*control->queue)) return Error{kQueueFull};
    events = started.value();
    recorded = control->recorded;
  }

  // Opened without the lock: the playing track can be paused, sought and reported meanwhile.
  auto [sender, receiver] = SeekChannel::make();
  auto decoder = DecoderSource::open(track.path, track.start_time, track.end_time);
  if (!decoder) return Error{decoder.error()};
  decoder.value()->set_seek_receiver(std::move(receiver));
  const std::uint32_t rate = decoder.value()->sample_rate();

  auto control = control_.lock();
  if (queue_full(*control->queue)) return Error{kQueueFull};  // filled up while the track was opened
  auto chain = build_chain(cells_, *events, std::move(decoder).value(), std::move(sender), true,
                           take_over(track, rate, recorded));
  return control->queue->append(std::move(chain));
}

Status Engine::seek(double seconds) {
  auto control = control_.lock();
  if (control->queue->is_paused()) return reopen_paused_at(*control, seconds);
  {
    auto sender = cells_.seek_sender->lock();
    if (!*sender || !(*sender)->send(seconds)) return Error{kCannotSeek};
    cells_.frames_played->store(frames_at(sample_rate_.load(), seconds));
    cells_.position_secs->store(seconds);
  }
  report_status(*control);
  return Ok{};
}

void Engine::pause() {
  auto control = control_.lock();
  control->queue->pause();
  report_status(*control);
}

void Engine::resume() {
  auto control = control_.lock();
  control->queue->play();
  report_status(*control);
}

void Engine::set_volume(float factor) { control_.lock()->queue->set_volume(factor); }

PlaybackStatus Engine::status() { return PlaybackStatus::of(*control_.lock()->queue); }

double Engine::audio_time() const { return static_cast<double>(cells_.frames_played->load()) / sample_rate_.load(); }

void Engine::set_eq_gain(std::uint64_t band, float gain) {
  if (band < kEqBands) (*cells_.eq_gains)[band].store(gain);
}

void Engine::set_preamp(float gain) { cells_.preamp->store(gain); }

void Engine::set_eq_enabled(bool enabled) { cells_.eq_enabled->store(enabled); }

double Engine::position() const { return cells_.position_secs->load(std::memory_order_relaxed); }

void Engine::report_position(double position_secs) { listener_->time_update(position_secs); }

void Engine::report_status() { report_status(*control_.lock()); }

std::optional<TrackRequest> Engine::current_track() { return control_.lock()->current_track; }

Result<EventCourier*> Engine::courier(Control& control) {
  if (!control.courier) {
    auto started = EventCourier::start(listener_);
    if (!started) return Error{started.error()};
    control.courier = std::move(started).value();
  }
  return control.courier.get();
}

Status Engine::queue_alone(Control& control, EventCourier& events, const TrackRequest& track,
                           std::optional<double> at) {
  control.queue->clear();  // returns once the render thread has let go of every chain; leaves it paused

  auto [sender, receiver] = SeekChannel::make();
  *cells_.seek_sender->lock() = sender;
  auto decoder = DecoderSource::open(track.path, track.start_time, track.end_time);
  if (!decoder) return Error{decoder.error()};
  decoder.value()->set_seek_receiver(std::move(receiver));
  if (at) (void)decoder.value()->seek(*at);  // a failed seek plays from where the reader is
  const std::uint32_t rate = decoder.value()->sample_rate();
  sample_rate_.store(rate);
  cells_.frames_played->store(at ? frames_at(rate, *at) : 0);
  cells_.position_secs->store(at.value_or(0.0));

  // A chain opened at a position keeps the position just stored past its first sample.
  auto chain = build_chain(cells_, events, std::move(decoder).value(), std::move(sender), !at);
  return control.queue->append(std::move(chain));
}

// A chain queued for gapless play records itself when it takes over, so that a later seek
// reopens, and converts positions for, the track actually playing. The render thread cannot take
// the control lock, so the courier's thread does it after the chain's first sample.
std::function<void()> Engine::take_over(TrackRequest track, std::uint32_t rate, std::uint64_t recorded) {
  return [this, track = std::move(track), rate, recorded] {
    auto control = control_.lock();
    if (control->recorded != recorded) return;  // a newer track was opened since the chain was queued
    control->current_track = track;
    sample_rate_.store(rate);
  };
}

Status Engine::reopen_paused_at(Control& control, double seconds) {
  auto events = courier(control);
  if (!events) return Error{events.error()};
  if (!control.current_track) return Error{kCannotSeek};
  const TrackRequest track = *control.current_track;
  if (auto queued = queue_alone(control, *events.value(), track, seconds); !queued) return queued;
  control.queue->pause();
  report_status(control);
  return Ok{};
}

void Engine::report_status(Control& control) { listener_->playback_status(PlaybackStatus::of(*control.queue)); }

}  // namespace calyphon::audio
