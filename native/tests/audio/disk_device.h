#pragma once
// The real output device on SDL's disk driver: everything played lands in a file, as fast as
// SDL can write it. How much silence comes before the first queued sample varies from run to run
// (SDL writes silent blocks while the device is paused), so tests find their signal by content.

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "audio/output/output_device.h"

namespace calyphon::testing {

class DiskDevice {
 public:
  explicit DiskDevice(const std::filesystem::path& file) : file_(file) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    auto opened = audio::OutputDevice::open_default();
    if (!opened) throw std::runtime_error(opened.error());
    device_ = std::move(opened).value();
  }

  audio::OutputDevice& device() { return *device_; }

  // Waits until the file holds at least `expected` samples more than when `mark` was taken (SDL
  // writes a block only after the queue has rendered it), closes the device and returns the file.
  std::vector<float> close_and_read(std::size_t expected) {
    const auto wanted = static_cast<std::uintmax_t>(mark_ + expected * sizeof(float));
    std::error_code ec;
    while (std::filesystem::file_size(file_, ec) < wanted || ec)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    device_.reset();
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
  }

  // Remembers how much the file holds now; call it before the queue gets anything to play.
  void mark() {
    std::error_code ec;
    mark_ = std::filesystem::file_size(file_, ec);
  }

 private:
  std::filesystem::path file_;
  std::uintmax_t mark_ = 0;
  std::shared_ptr<audio::OutputDevice> device_;
};

}  // namespace calyphon::testing
