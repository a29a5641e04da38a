#pragma once
// Audio files made for the tests, once per run, in a temporary folder removed at exit.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace calyphon::test {

// The folder the fixtures live in.
const std::string& fixture_dir();

// Runs the ffmpeg CLI with `args` to produce `name` in the fixture folder (once per run) and
// returns its path. The test fails if ffmpeg does.
std::string ffmpeg_fixture(const std::string& name, const std::string& args);

// The file at `path` as the ffmpeg program decodes it, with `output_args` (e.g. "-ar 32000") on
// its output: interleaved floats.
std::vector<float> what_ffmpeg_makes_of(const std::string& path, const std::string& output_args = "");

// A 32-bit float WAV whose sample for (frame, channel) is `value(frame, channel)`.
std::string float_wav(const std::string& name, std::uint32_t rate, std::uint16_t channels, std::uint64_t frames,
                      const std::function<float(std::uint64_t, std::uint16_t)>& value);

// A float WAV whose samples carry their frame index (index / 2^21, exact in a float), so a test
// can tell from any sample where in the file it came from.
std::string ramp_wav(const std::string& name, std::uint32_t rate, std::uint16_t channels, double seconds);
inline constexpr double kRampScale = 2097152.0;

}  // namespace calyphon::test
