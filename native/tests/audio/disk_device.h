#pragma once
// The real output device on SDL's disk driver: everything played lands in a file, as fast as
// SDL can write it. The file begins with one block of silence, written before the device runs.

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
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

  // Closes the device and returns what it played, without the leading block of silence.
  std::vector<float> close_and_read() {
    const std::size_t lead = device_->block_frames() * device_->format().channels;
    device_.reset();
    std::ifstream in(file_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    if (samples.size() < lead) return {};
    return std::vector<float>(samples.begin() + static_cast<std::ptrdiff_t>(lead), samples.end());
  }

 private:
  std::filesystem::path file_;
  std::shared_ptr<audio::OutputDevice> device_;
};

}  // namespace calyphon::testing
