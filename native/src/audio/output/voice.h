#pragma once
// One queued source as the render thread plays it: in the device's format, converted by
// libswresample when the source's rate or channel count differ (and kept within full scale), read
// directly (bit for bit) when they match. Made off the render thread with every buffer it needs;
// `render` runs on the render thread and allocates nothing once the converter has run its first
// block.

#include <cstddef>
#include <memory>
#include <vector>

#include "audio/output/device_format.h"
#include "audio/output/sample_source.h"
#include "common/result.h"

struct SwrContext;

namespace calyphon::audio {

class Voice {
 public:
  // `block_frames` is the largest number of device frames one render call asks for.
  static Result<std::unique_ptr<Voice>> create(std::unique_ptr<SampleSource> source, DeviceFormat device,
                                               std::size_t block_frames);
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  // Writes up to `frames` device frames to `out` and returns how many it wrote; fewer means the
  // source has ended and its converted tail has been flushed. Not called again after that.
  std::size_t render(float* out, std::size_t frames);

 private:
  Voice(std::unique_ptr<SampleSource> source, DeviceFormat device);
  std::size_t render_direct(float* out, std::size_t frames);
  std::size_t render_converted(float* out, std::size_t frames);
  // Reads one block of source frames into `input_`; a partial last frame is completed with zeros.
  std::size_t read_input_block();

  std::unique_ptr<SampleSource> source_;
  DeviceFormat device_;
  SwrContext* converter_ = nullptr;
  std::vector<float> input_;
  std::size_t input_block_frames_ = 0;
  bool input_ended_ = false;
};

}  // namespace calyphon::audio
