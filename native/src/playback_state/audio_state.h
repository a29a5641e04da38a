#pragma once
// The one shared playback state of the program. Each cell is shared on its own: copying an
// AudioState copies the handles, never the values, so every copy sees the same cells. Cells the
// render thread touches are lock-free; composite values sit behind a lock of their own.
// Lock order wherever a path takes several: current_path, start_time, end_time, output_queue,
// seek_sender; a path holding a later lock lets it go before taking an earlier one. `events` is
// taken alone.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/atomic_float.h"
#include "common/locked.h"
#include "playback_state/seek_channel.h"

namespace calyphon::audio {
class EventCourier;
class PlaybackQueue;
}
namespace calyphon::desktop {
class MediaControls;
}

namespace calyphon {

inline constexpr std::size_t kEqBands = 10;

struct AudioState {
  std::shared_ptr<Locked<std::shared_ptr<audio::PlaybackQueue>>> output_queue;
  std::shared_ptr<std::array<AtomicF32, kEqBands>> eq_gains;
  std::shared_ptr<AtomicF32> preamp;
  std::shared_ptr<std::atomic<bool>> eq_enabled;
  std::shared_ptr<std::atomic<std::uint32_t>> sample_rate;
  std::shared_ptr<Locked<std::optional<std::string>>> current_path;
  std::shared_ptr<Locked<std::optional<double>>> start_time;
  std::shared_ptr<Locked<std::optional<double>>> end_time;
  std::shared_ptr<std::atomic<std::uint64_t>> frames_played;
  std::shared_ptr<Locked<std::shared_ptr<desktop::MediaControls>>> media_controls;
  std::shared_ptr<Locked<std::optional<audio::SeekChannel::Sender>>> seek_sender;
  std::shared_ptr<AtomicF64> position_secs;
  std::shared_ptr<Locked<std::optional<std::string>>> previous_frontmost_app;
  // The one thread that carries every chain's events to the page, started with the first chain.
  std::shared_ptr<Locked<std::shared_ptr<audio::EventCourier>>> events;

  // The initial state around a freshly created, empty, unpaused queue at volume 1.
  static AudioState create(std::shared_ptr<audio::PlaybackQueue> queue);
};

inline AudioState AudioState::create(std::shared_ptr<audio::PlaybackQueue> queue) {
  auto gains = std::make_shared<std::array<AtomicF32, kEqBands>>();
  for (auto& g : *gains) g.store(1.0f);
  return AudioState{
      .output_queue = std::make_shared<Locked<std::shared_ptr<audio::PlaybackQueue>>>(std::move(queue)),
      .eq_gains = std::move(gains),
      .preamp = std::make_shared<AtomicF32>(1.0f),
      .eq_enabled = std::make_shared<std::atomic<bool>>(false),
      .sample_rate = std::make_shared<std::atomic<std::uint32_t>>(44100),
      .current_path = std::make_shared<Locked<std::optional<std::string>>>(),
      .start_time = std::make_shared<Locked<std::optional<double>>>(),
      .end_time = std::make_shared<Locked<std::optional<double>>>(),
      .frames_played = std::make_shared<std::atomic<std::uint64_t>>(0),
      .media_controls = std::make_shared<Locked<std::shared_ptr<desktop::MediaControls>>>(),
      .seek_sender = std::make_shared<Locked<std::optional<audio::SeekChannel::Sender>>>(),
      .position_secs = std::make_shared<AtomicF64>(0.0),
      .previous_frontmost_app = std::make_shared<Locked<std::optional<std::string>>>(),
      .events = std::make_shared<Locked<std::shared_ptr<audio::EventCourier>>>(),
  };
}

}  // namespace calyphon
