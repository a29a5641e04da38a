#pragma once
// The middle stage of a playback chain: a ten-band equaliser with a preamplifier and a soft clip
// around the decoder, and the engine's clock, which advances the shared frame count and position.
//
// Built on a command's thread; `read` runs on the render thread. The settings are shared cells
// written by the commands at any time; the stage reads them with plain atomic loads every 1024
// samples, so `read` takes no lock, allocates nothing and redesigns a band only when its gain
// has really moved. A switch on or off and a changed preamplifier gain then move the level over
// 5 ms rather than at one sample.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "audio/chain_cells.h"
#include "audio/decoder/decoder_source.h"
#include "audio/eq/stereo_bank.h"
#include "audio/linear_ramp.h"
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
  // Up to `count` samples while a change of the switch or of the preamplifier is under way, one
  // at a time, the equalised and the plain signal mixed by the switch's weight; returns how many
  // it did.
  std::size_t ramped(float* samples, std::size_t count);
  // Whether the switch, or a preamplifier change where it is heard, is under way.
  bool ramping() const { return wet_.moving() || (applied_enabled_ && preamp_.moving()); }
  // The sample's channel after `count` more samples.
  void advance_channel(std::size_t count) { channel_ = static_cast<std::uint16_t>((channel_ + count) % channels_); }

  std::unique_ptr<DecoderSource> inner_;
  StereoBank filters_;
  EqCells cells_;
  std::array<float, kEqBands> applied_gains_{};
  std::uint64_t sample_counter_ = 0;
  std::uint32_t sample_rate_;
  std::uint16_t channels_;
  // The channel of the next sample in the interleaved stream.
  std::uint16_t channel_ = 0;
  bool applied_enabled_;
  // A changed preamplifier gain, and the switch (the weight of the equalised signal: 1 on, 0
  // off), each move there over a few milliseconds: a level that jumps is heard as a click.
  LinearRamp preamp_;
  LinearRamp wet_;
};

}  // namespace calyphon::audio
