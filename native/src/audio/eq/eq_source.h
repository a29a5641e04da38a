#pragma once
// The middle stage of a playback chain: a ten-band equaliser with a preamplifier and a soft clip
// around the decoder, and the engine's clock, which advances the shared frame count and position.
//
// Built on a command's thread; `read` runs on the render thread. The settings are shared cells
// written by the commands at any time; the stage reads them with plain atomic loads every 1024
// samples, so `read` takes no lock, allocates nothing and redesigns a band only when its gain
// has really moved.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "audio/chain_cells.h"
#include "audio/decoder/decoder_source.h"
#include "audio/eq/stereo_bank.h"
#include "common/atomic_float.h"

namespace calyphon::audio {

// The chain cells the equaliser reads and the clock it advances.
struct EqCells {
  std::shared_ptr<std::array<AtomicF32, kEqBands>> eq_gains;
  std::shared_ptr<AtomicF32> preamp;
  std::shared_ptr<std::atomic<bool>> eq_enabled;
  std::shared_ptr<std::atomic<std::uint64_t>> frames_played;
  std::shared_ptr<AtomicF64> position_secs;

  static EqCells of(const ChainCells& cells) {
    return {cells.eq_gains, cells.preamp, cells.eq_enabled, cells.frames_played, cells.position_secs};
  }
};

class EqSource {
 public:
  static constexpr std::uint64_t kPollInterval = 1024;

  EqSource(std::unique_ptr<DecoderSource> inner, EqCells cells);

  // Writes up to `count` samples to `out`, fewer at the end of the stream. The block is handled
  // in runs between the 1024-sample polls, each run with the settings in force for it.
  std::size_t read(float* out, std::size_t count);

  std::optional<float> next() {
    float sample;
    if (read(&sample, 1) == 0) return std::nullopt;
    return sample;
  }

  // Samples still to pass, this one included, before the one at which the clock next moves.
  std::size_t samples_until_clock() const {
    return static_cast<std::size_t>(kPollInterval - sample_counter_ % kPollInterval);
  }

  std::uint16_t channels() const { return channels_; }
  std::uint32_t sample_rate() const { return sample_rate_; }
  DecoderSource& inner() { return *inner_; }
  const DecoderSource& inner() const { return *inner_; }

 private:
  // Advances the clock and takes up changed settings.
  void poll();
  // Preamplifier, sections and soft clip over samples that share one setting; the first is of
  // channel `channel_`.
  void filter_run(float* samples, std::size_t count);
  // One sample of channel `channel_` through preamplifier, sections and soft clip.
  float equalised(float x);
  // Up to `count` samples of a switch between the equalised and the plain signal, mixed with a
  // weight that moves linearly; returns how many it did.
  std::size_t cross_fade(float* samples, std::size_t count);
  // The sample's channel after `count` more samples.
  void advance_channel(std::size_t count) { channel_ = static_cast<std::uint16_t>((channel_ + count) % channels_); }

  std::unique_ptr<DecoderSource> inner_;
  StereoBank filters_;
  EqCells cells_;
  std::array<float, kEqBands> applied_gains_{};
  std::uint64_t sample_counter_ = 0;
  // Samples of the on/off cross-fade still to go, and its whole length.
  std::uint64_t switch_left_ = 0;
  std::uint64_t switch_total_ = 1;
  float applied_preamp_;
  std::uint32_t sample_rate_;
  std::uint16_t channels_;
  // The channel of the next sample in the interleaved stream.
  std::uint16_t channel_ = 0;
  bool applied_enabled_;
};

}  // namespace calyphon::audio
