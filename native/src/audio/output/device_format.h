#pragma once
// The sample format the output device plays: interleaved 32-bit floats at this rate and channel
// count. Every queued source is played in this format, converted where it differs.

#include <cstdint>

namespace calyphon::audio {

struct DeviceFormat {
  std::uint32_t sample_rate = 0;
  std::uint16_t channels = 0;
  bool operator==(const DeviceFormat&) const = default;
};

}  // namespace calyphon::audio
