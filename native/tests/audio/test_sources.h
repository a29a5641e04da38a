#pragma once
// Sample sources made of known numbers, for the output and engine tests.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

#include "audio/output/sample_source.h"

namespace calyphon::testing {

// Plays a fixed list of samples and counts how it is used.
class VectorSource : public audio::SampleSource {
 public:
  struct Probe {
    std::atomic<std::size_t> reads{0};
    std::atomic<bool> destroyed{false};
    std::thread::id destroyed_on;
  };

  VectorSource(std::vector<float> samples, std::uint32_t rate, std::uint16_t channels,
               std::shared_ptr<Probe> probe = std::make_shared<Probe>())
      : samples_(std::move(samples)), rate_(rate), channels_(channels), probe_(std::move(probe)) {}
  ~VectorSource() override {
    probe_->destroyed_on = std::this_thread::get_id();
    probe_->destroyed.store(true);
  }

  std::uint16_t channels() const override { return channels_; }
  std::uint32_t sample_rate() const override { return rate_; }
  std::size_t read(float* out, std::size_t count) override {
    probe_->reads.fetch_add(1);
    std::size_t n = std::min(count, samples_.size() - pos_);
    std::copy_n(samples_.data() + pos_, n, out);
    pos_ += n;
    return n;
  }
  const std::shared_ptr<Probe>& probe() const { return probe_; }

 private:
  std::vector<float> samples_;
  std::size_t pos_ = 0;
  std::uint32_t rate_;
  std::uint16_t channels_;
  std::shared_ptr<Probe> probe_;
};

// `count` samples whose values tell where they came from: `base` + i / 2^20, exact in a float.
inline std::vector<float> marked(std::size_t count, float base) {
  std::vector<float> v(count);
  for (std::size_t i = 0; i < count; ++i) v[i] = base + static_cast<float>(i) / 1048576.0f;
  return v;
}

// A sine of `frames` frames at `hz`, the same on every channel.
inline std::vector<float> sine(std::size_t frames, std::uint16_t channels, double hz, double rate,
                               float amplitude = 0.5f) {
  std::vector<float> v(frames * channels);
  for (std::size_t f = 0; f < frames; ++f)
    for (std::uint16_t c = 0; c < channels; ++c)
      v[f * channels + c] =
          amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(f) / rate));
  return v;
}

}  // namespace calyphon::testing
