#include "audio/status/playback_status.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace calyphon::audio {

PlaybackStatus PlaybackStatus::of(PlaybackQueue& queue) {
  return {queue.empty(), queue.is_paused(), queue.volume()};
}

double shortest_decimal(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
  *end = '\0';
  // Read back as a double: the JSON writer prints doubles shortest too, so the same digits come out.
  return std::strtod(text, nullptr);
}

Json to_json(const PlaybackStatus& status) {
  Json json = Json::object();
  json["is_empty"] = status.is_empty;
  json["is_paused"] = status.is_paused;
  json["volume"] = shortest_decimal(status.volume);
  return json;
}

}  // namespace calyphon::audio
