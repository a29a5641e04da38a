#pragma once
// One playable item: a whole audio file, or one entry of a CUE sheet inside an audio file.

#include <cstdint>
#include <optional>
#include <string>

namespace calyphon::metadata {

// Every field has an initialiser so that a Track may be written with only the fields it needs.
struct Track {
  std::string path{};
  std::string name{};
  std::optional<std::string> artist{};
  std::optional<std::string> album{};
  std::optional<std::uint64_t> duration{};  // whole seconds, truncated
  std::optional<std::string> cover{};       // a data URL
  std::optional<std::string> lyrics{};      // plain text or LRC
  std::optional<double> start_time{};       // seconds into the file; CUE entries only
  std::optional<double> end_time{};

  bool operator==(const Track&) const = default;
};

}  // namespace calyphon::metadata
