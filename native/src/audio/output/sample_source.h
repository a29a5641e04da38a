#pragma once
// What the playback queue plays: a stream of interleaved 32-bit float samples with a fixed rate
// and channel count. `read` runs on the device's render thread, so implementations must not lock,
// allocate in the steady state, send events or do I/O other than their own decoder's reads.

#include <cstddef>
#include <cstdint>

namespace calyphon::audio {

class SampleSource {
 public:
  virtual ~SampleSource() = default;
  virtual std::uint16_t channels() const = 0;
  virtual std::uint32_t sample_rate() const = 0;
  // Writes up to `count` interleaved samples to `out` and returns how many it wrote. Fewer than
  // `count` means the stream has ended; the source is not read again after that.
  virtual std::size_t read(float* out, std::size_t count) = 0;
};

}  // namespace calyphon::audio
