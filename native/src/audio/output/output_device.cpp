#include "audio/output/output_device.h"

#include <algorithm>
#include <cstring>

#include "audio/output/device_queue.h"

namespace calyphon::audio {
namespace {

// About 21 ms at 48 kHz: short enough for a prompt seek and pause, long enough for a desktop.
constexpr Uint16 kBlockFrames = 1024;
constexpr int kFallbackRate = 48000;
constexpr Uint8 kFallbackChannels = 2;

}  // namespace

Result<std::shared_ptr<OutputDevice>> OutputDevice::open_default() {
  std::shared_ptr<OutputDevice> device(new OutputDevice);
  // SDL would turn SIGINT and SIGTERM into quit events that nobody reads; the program ends on
  // them itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Error{SDL_GetError()};
  device->audio_initialised_ = true;

  SDL_AudioSpec wanted{};
  wanted.freq = kFallbackRate;
  wanted.channels = kFallbackChannels;
  // Drivers that know their default device tell its native format; the others get a common one
  // and may still change it on opening.
  char* name = nullptr;
  SDL_AudioSpec preferred{};
  if (SDL_GetDefaultAudioInfo(&name, &preferred, 0) == 0) {
    if (preferred.freq > 0) wanted.freq = preferred.freq;
    if (preferred.channels > 0) wanted.channels = preferred.channels;
    SDL_free(name);
  }
  wanted.format = AUDIO_F32SYS;
  wanted.samples = kBlockFrames;
  wanted.callback = &OutputDevice::render;
  wanted.userdata = device.get();

  SDL_AudioSpec obtained{};
  device->id_ = SDL_OpenAudioDevice(
      nullptr, 0, &wanted, &obtained,
      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device->id_ == 0) return Error{SDL_GetError()};
  device->format_ = {static_cast<std::uint32_t>(obtained.freq), obtained.channels};
  device->block_frames_ = obtained.samples;
  return device;
}

OutputDevice::~OutputDevice() {
  if (id_ != 0) SDL_CloseAudioDevice(id_);  // joins SDL's audio thread: no render call after this
  if (audio_initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL OutputDevice::render(void* self, Uint8* stream, int bytes) {
  auto& device = *static_cast<OutputDevice*>(self);
  DeviceQueue* queue = device.playing_.load(std::memory_order_acquire);
  if (!queue) {
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    return;
  }
  const std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(float) * device.format_.channels);
  queue->render(reinterpret_cast<float*>(stream), frames);
}

Result<std::shared_ptr<PlaybackQueue>> create_queue(OutputDevice& device) {
  if (device.queue_) return Error{"the output device already has a playback queue"};
  device.queue_ = std::make_shared<DeviceQueue>(device.format_, device.block_frames_);
  device.playing_.store(device.queue_.get(), std::memory_order_release);
  SDL_PauseAudioDevice(device.id_, 0);
  return std::shared_ptr<PlaybackQueue>(device.queue_);
}

}  // namespace calyphon::audio
