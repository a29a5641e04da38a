#pragma once
// Render thread: `read` pulls the inner stage and does atomic loads and stores; the only lock
// is `seek_sender`'s, once, at the chain's first sample; no allocation, no freeing, no event send
// (news is posted to the engine's event courier).
//
// The outer stage of a playback chain, and the chain as the playback queue sees it. At the first
// sample it makes this chain the one seeks reach and, when asked, restarts the shared position;
// before every sample it checks whether less than 5 s remain; after the last one it reports the
// end. `Inner` is the equaliser stage in the program and a small fake in tests: it needs
// `read(out, count)` (fewer samples at the end), `samples_until_clock()` (how many more samples,
// the next included, until the one at which the shared frame count moves), `channels()` and
// `sample_rate()`.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "audio/chain_cells.h"
#include "audio/notifier/event_courier.h"
#include "audio/output/sample_source.h"
#include "audio/seek_channel.h"
#include "common/atomic_float.h"
#include "common/locked.h"

namespace calyphon::audio {

// The chain cells the notifier reads and writes.
struct NotifierCells {
  std::shared_ptr<Locked<std::optional<SeekChannel::Sender>>> seek_sender;
  std::shared_ptr<std::atomic<std::uint64_t>> frames_played;
  std::shared_ptr<AtomicF64> position_secs;

  static NotifierCells of(const ChainCells& cells) {
    return {cells.seek_sender, cells.frames_played, cells.position_secs};
  }
};

inline constexpr double kEndingSoonSecs = 5.0;

template <class Inner>
class NotifyingSource final : public SampleSource {
 public:
  // `duration_secs` 0 means the chain has no duration and never reports its near end. `news` is
  // the chain's enrolment with the engine's event courier.
  NotifyingSource(std::unique_ptr<Inner> inner, SeekChannel::Sender own_sender, NotifierCells cells,
                  double duration_secs, bool reset_position_on_start, std::shared_ptr<EventCourier::Chain> news)
      : inner_(std::move(inner)),
        own_sender_(std::move(own_sender)),
        cells_(std::move(cells)),
        news_(std::move(news)),
        duration_secs_(duration_secs),
        sample_rate_(inner_->sample_rate()),
        reset_position_on_start_(reset_position_on_start) {}

  std::uint16_t channels() const override { return inner_->channels(); }
  std::uint32_t sample_rate() const override { return sample_rate_; }

  std::size_t read(float* out, std::size_t count) override {
    if (count == 0) return 0;
    if (!started_) [[unlikely]]
      start();
    for (std::size_t done = 0;;) {
      // The near-end test belongs before every sample, and the frame count it reads only moves
      // when the inner stage's clock does: until the test has fired, a pull stops at each tick
      // so that the test runs again before the sample after it.
      std::size_t want = count - done;
      if (!near_end_sent_ && duration_secs_ > 0.0) {
        check_near_end();
        if (!near_end_sent_) want = std::min(want, inner_->samples_until_clock());
      }
      const std::size_t got = inner_->read(out + done, want);
      done += got;
      if (got < want) {
        if (!finished_sent_) {
          finished_sent_ = true;
          news_->post(EventCourier::News::Finished);
        }
        return done;
      }
      if (done == count) return done;
    }
  }

  Inner& inner() { return *inner_; }

 private:
  void start() {
    started_ = true;
    // The sender this replaces is kept here rather than released: releasing it could free its
    // channel, and the render thread frees nothing. It goes when the chain is disposed of.
    displaced_sender_ = own_sender_;
    {
      auto slot = cells_.seek_sender->lock();
      std::swap(*slot, displaced_sender_);
    }
    if (reset_position_on_start_) {
      cells_.frames_played->store(0, std::memory_order_relaxed);
      cells_.position_secs->store(0.0, std::memory_order_relaxed);
    }
    news_->post(EventCourier::News::Started);
  }

  void check_near_end() {
    const double played = static_cast<double>(cells_.frames_played->load(std::memory_order_relaxed)) / sample_rate_;
    if (duration_secs_ - played < kEndingSoonSecs) [[unlikely]] {
      near_end_sent_ = true;
      news_->post(EventCourier::News::EndingSoon);
    }
  }

  std::unique_ptr<Inner> inner_;
  SeekChannel::Sender own_sender_;
  std::optional<SeekChannel::Sender> displaced_sender_;
  NotifierCells cells_;
  std::shared_ptr<EventCourier::Chain> news_;
  const double duration_secs_;
  const std::uint32_t sample_rate_;
  const bool reset_position_on_start_;
  bool started_ = false;
  bool near_end_sent_ = false;
  bool finished_sent_ = false;
};

}  // namespace calyphon::audio
