#pragma once
// The track a command names: a file, or the stretch of it between two times (an entry of a CUE
// sheet), each in seconds within the file.

#include <optional>
#include <string>

namespace calyphon::audio {

struct TrackRequest {
  std::string path;
  std::optional<double> start_time = std::nullopt;
  std::optional<double> end_time = std::nullopt;
};

}  // namespace calyphon::audio
