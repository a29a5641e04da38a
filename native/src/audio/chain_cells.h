#pragma once
// The cells the playing chains share with the engine. The render thread reads and advances them
// while it pulls samples, so all but one are lock-free; `seek_sender` has a lock of its own, the
// one lock the render thread ever takes (once per chain, at its first sample). Each cell is a
// shared handle: a chain keeps the cells it uses for as long as it lives.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "audio/seek_channel.h"
#include "common/atomic_float.h"
#include "common/locked.h"

namespace calyphon::audio {

inline constexpr std::size_t kEqBands = 10;

struct ChainCells {
  // Linear band gains (1 is 0 dB), the preamplifier's linear gain and the equaliser's switch:
  // written by the commands, read by the equaliser stage.
  std::shared_ptr<std::array<AtomicF32, kEqBands>> eq_gains;
  std::shared_ptr<AtomicF32> preamp;
  std::shared_ptr<std::atomic<bool>> eq_enabled;
  // The clock: frames played of the current chain and its position in seconds from the track's
  // start. The equaliser stage advances them, a chain's first sample may restart them, a seek
  // sets them.
  std::shared_ptr<std::atomic<std::uint64_t>> frames_played;
  std::shared_ptr<AtomicF64> position_secs;
  // The sending end of the seek channel of the chain that seeks reach.
  std::shared_ptr<Locked<std::optional<SeekChannel::Sender>>> seek_sender;

  // Gains 1, equaliser off, clock at 0, no sender.
  static ChainCells create();
};

inline ChainCells ChainCells::create() {
  auto gains = std::make_shared<std::array<AtomicF32, kEqBands>>();
  for (auto& g : *gains) g.store(1.0f);
  return ChainCells{
      .eq_gains = std::move(gains),
      .preamp = std::make_shared<AtomicF32>(1.0f),
      .eq_enabled = std::make_shared<std::atomic<bool>>(false),
      .frames_played = std::make_shared<std::atomic<std::uint64_t>>(0),
      .position_secs = std::make_shared<AtomicF64>(0.0),
      .seek_sender = std::make_shared<Locked<std::optional<SeekChannel::Sender>>>(),
  };
}

}  // namespace calyphon::audio
