#include "commands/playback/status_json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace calyphon::commands {

double shortest_decimal(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
  *end = '\0';
  // Read back as a double: the JSON writer prints doubles shortest too, so the same digits come out.
  return std::strtod(text, nullptr);
}

Json to_json(const audio::PlaybackStatus& status) {
  Json json = Json::object();
  json["is_empty"] = status.is_empty;
  json["is_paused"] = status.is_paused;
  json["volume"] = shortest_decimal(status.volume);
  return json;
}

}  // namespace calyphon::commands
