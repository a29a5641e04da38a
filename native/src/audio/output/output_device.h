#pragma once
// The default audio output device, over SDL2, and the playback queue that it plays.
//
// Start-up opens the device once and keeps it for the life of the process:
//   auto device = audio::OutputDevice::open_default();   // fails with SDL's display text
//   auto queue = audio::create_queue(*device.value());   // the queue the engine plays through
// The device plays silence until its queue exists; then it pulls the queue on SDL's audio thread.

#include <SDL2/SDL.h>

#include <atomic>
#include <cstddef>
#include <memory>

#include "audio/output/device_format.h"
#include "audio/output/playback_queue.h"
#include "common/result.h"

namespace calyphon::audio {

class DeviceQueue;

class OutputDevice {
 public:
  // Opens the default output device with 32-bit float samples at its preferred rate and channel
  // count. The driver is SDL's choice (SDL_AUDIODRIVER picks one, e.g. "disk" in tests).
  static Result<std::shared_ptr<OutputDevice>> open_default();
  ~OutputDevice();
  OutputDevice(const OutputDevice&) = delete;
  OutputDevice& operator=(const OutputDevice&) = delete;

  DeviceFormat format() const { return format_; }
  // Frames SDL asks for in one render call.
  std::size_t block_frames() const { return block_frames_; }

 private:
  OutputDevice() = default;
  static void SDLCALL render(void* device, Uint8* stream, int bytes);
  friend Result<std::shared_ptr<PlaybackQueue>> create_queue(OutputDevice& device);

  SDL_AudioDeviceID id_ = 0;
  bool audio_initialised_ = false;
  DeviceFormat format_;
  std::size_t block_frames_ = 0;
  std::shared_ptr<DeviceQueue> queue_;
  std::atomic<DeviceQueue*> playing_{nullptr};
};

// The playback queue on `device`: empty, not paused, volume 1. A device has one queue; asking
// again fails.
Result<std::shared_ptr<PlaybackQueue>> create_queue(OutputDevice& device);

}  // namespace calyphon::audio
