#pragma once
// The middle stage of a playback chain: a ten-band equaliser with a preamplifier and a soft clip
// around the decoder, and the engine's clock, which advances the shared frame count and position.
//
// Built on a command's thread; `next` runs on the render thread. The settings are shared cells
// written by the commands at any time; the stage reads them with plain atomic loads every 1024
// samples, so `next` takes no lock, allocates nothing and redesigns a band only when its gain
// has really moved.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/audio_state.h"
#include "audio/decoder/decoder_source.h"
#include "audio/eq/filter_design.h"
#include "audio/eq/soft_clip.h"
#include "common/atomic_float.h"

namespace calyphon::audio {

// The cells of AudioState the equaliser reads and the clock it advances.
struct EqCells {
  std::shared_ptr<std::array<AtomicF32, kEqBands>> eq_gains;
  std::shared_ptr<AtomicF32> preamp;
  std::shared_ptr<std::atomic<bool>> eq_enabled;
  std::shared_ptr<std::atomic<std::uint64_t>> frames_played;
  std::shared_ptr<AtomicF64> position_secs;

  static EqCells of(const AudioState& state) {
    return {state.eq_gains, state.preamp, state.eq_enabled, state.frames_played, state.position_secs};
  }
};

class EqSource {
 public:
  static constexpr std::uint64_t kPollInterval = 1024;

  EqSource(std::unique_ptr<DecoderSource> inner, EqCells cells);

  std::optional<float> next() {
    const std::optional<float> x = inner_->next();
    if (!x) return std::nullopt;
    ++sample_counter_;
    const std::uint16_t channel = channel_;
    if (++channel_ == channels_) channel_ = 0;
    if (sample_counter_ % kPollInterval == 0) [[unlikely]]
      poll();
    if (!applied_enabled_) return x;

    float y = *x * applied_preamp_;
    if (std::fabs(y) < 1e-10f) y = 0.0f;
    if (channel == 0) {
      for (auto& section : left_filters_) y = section.process(y);
    } else if (channel == 1) {
      for (auto& section : right_filters_) y = section.process(y);
    }
    return soft_clip(y);
  }

  std::uint16_t channels() const { return channels_; }
  std::uint32_t sample_rate() const { return sample_rate_; }
  DecoderSource& inner() { return *inner_; }
  const DecoderSource& inner() const { return *inner_; }

 private:
  // Advances the clock and takes up changed settings.
  void poll();

  std::unique_ptr<DecoderSource> inner_;
  std::array<FilterSection, kEqBands> left_filters_{};
  std::array<FilterSection, kEqBands> right_filters_{};
  EqCells cells_;
  std::array<float, kEqBands> applied_gains_{};
  std::uint64_t sample_counter_ = 0;
  float applied_preamp_;
  std::uint32_t sample_rate_;
  std::uint16_t channels_;
  // The channel of the next sample in the interleaved stream.
  std::uint16_t channel_ = 0;
  bool applied_enabled_;
};

}  // namespace calyphon::audio
