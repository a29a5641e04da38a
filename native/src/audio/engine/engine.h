#pragma once
// The audio engine: the playback queue on the output device, the track it plays, its clock and
// equaliser settings, and its news, in one object that the playback commands drive and that
// tells the program what happens through an EngineListener.
//
// Locks. Everything the operations change but the chains' cells (the queue, the track recorded
// for seeks, the event courier) sits in one control record behind one lock. Every operation takes
// it first and holds it to its end, so operations happen one at a time and their
// "playback-status" reports leave in their order; the record is reachable only through that lock.
// The chains' cells stand apart: lock-free but for `seek_sender`, whose lock is taken only inside
// the control lock and by the render thread at a chain's first sample. The render thread takes no
// other lock, never the control lock, so emptying the queue, which waits with the control lock
// held until the render thread has let go of the chains, always comes to an end. The courier's
// delivery thread takes the control lock for a chain's take-over and holds nothing else then.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "audio/chain_cells.h"
#include "audio/engine/engine_listener.h"
#include "audio/engine/track_request.h"
#include "audio/notifier/event_courier.h"
#include "audio/output/playback_queue.h"
#include "audio/status/playback_status.h"
#include "common/locked.h"
#include "common/result.h"

namespace calyphon::audio {

class Engine {
 public:
  // An engine playing through `queue`, empty, unpaused, at volume 1, with gains 1 and the
  // equaliser off, telling `listener`. Its event courier starts with the first track opened.
  Engine(std::shared_ptr<PlaybackQueue> queue, std::shared_ptr<EngineListener> listener);
  // Ends the courier first; chains still queued then post to nobody.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Records `track` as the one seeks reopen, empties the queue and queues the track alone, then
  // plays it or (`paused`) keeps it paused on its first sample, and reports the status. A path
  // that names no regular file is refused before anything stops. A track that fails to open
  // leaves the queue empty and paused, the track recorded, and reports nothing.
  Status open(const TrackRequest& track, bool paused);
  // Queues `track` behind the queued ones, to follow without a gap. Opened without the control
  // lock; nothing is recorded and nothing reported. When the chain takes over from the one before
  // it, it records itself, unless a newer track was opened meanwhile.
  Status enqueue(const TrackRequest& track);
  // Paused: reopens the recorded track at `seconds`, paused, keeping that position. Playing:
  // sends `seconds` to the chain that seeks reach, which jumps there on the render thread, and
  // sets the clock at once. "Cannot seek right now" without a track, or without a chain to reach.
  Status seek(double seconds);
  void pause();
  void resume();
  // No range check: above 1 amplifies.
  void set_volume(float factor);
  PlaybackStatus status();
  // Frames played over the rate of the track recorded (44100 before the first), without a lock.
  // No rate is 0: a track that declares none plays at 44100 Hz.
  double audio_time() const;
  // Lock-free stores the equaliser stages pick up; a band past the last changes nothing.
  void set_eq_gain(std::uint64_t band, float gain);
  void set_preamp(float gain);
  void set_eq_enabled(bool enabled);

  // The status thread's part: the position as the clock shows it, and the two reports.
  double position() const;
  void report_position(double position_secs);
  void report_status();

  // The track seeks reopen: the one last opened, or the queued one that took over since.
  std::optional<TrackRequest> current_track();
  // The rate of that track, in Hz.
  std::uint32_t sample_rate() const { return sample_rate_.load(std::memory_order_relaxed); }
  const ChainCells& cells() const { return cells_; }

 private:
  struct Control {
    std::shared_ptr<PlaybackQueue> queue;
    std::optional<TrackRequest> current_track;
    // Tracks recorded so far: a queued chain compares it at take-over.
    std::uint64_t recorded = 0;
    // Started by the first operation that builds a chain, then kept until the engine ends.
    std::unique_ptr<EventCourier> courier;
  };

  // The courier, started when this is the first call; fails with a text, and is tried again by
  // the next call, when its thread cannot be started.
  Result<EventCourier*> courier(Control& control);
  // Empties the queue, which leaves it paused, and queues the track alone, opened at `at` seconds
  // into it (at its start when none), with the seek sender and the clock set for it.
  Status queue_alone(Control& control, EventCourier& events, const TrackRequest& track, std::optional<double> at);
  // The take-over of a chain for `track` at `rate`, queued when `recorded` tracks had been recorded.
  std::function<void()> take_over(TrackRequest track, std::uint32_t rate, std::uint64_t recorded);
  Status reopen_paused_at(Control& control, double seconds);
  void report_status(Control& control);

  const std::shared_ptr<EngineListener> listener_;
  ChainCells cells_;
  // Written under the control lock, read without it.
  std::atomic<std::uint32_t> sample_rate_{44100};
  Locked<Control> control_;
};

}  // namespace calyphon::audio
