// The Track reader on any JSON the page could send: it answers with a Track or an error text,
// never a crash or an exception, and what it reads comes back unchanged through the writer.
#include <cmath>

#include "fuzz_input.h"
#include "metadata/track_json.h"

namespace {

using calyphon::Json;
using calyphon::metadata::Track;

// The writer sends non-finite times as null, so those are the only values allowed to change.
Track as_written(Track track) {
  if (track.start_time && !std::isfinite(*track.start_time)) track.start_time.reset();
  if (track.end_time && !std::isfinite(*track.end_time)) track.end_time.reset();
  return track;
}

void check_round_trip(const Track& track) {
  const std::string text = calyphon::metadata::track_to_json(track).dump();
  const auto again = calyphon::metadata::track_from_json(Json::parse(text));
  calyphon::fuzz::require(again.ok(), "a written Track reads back");
  calyphon::fuzz::require(again.value() == as_written(track), "a written Track reads back unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace calyphon;
  const Json value = Json::parse(data, data + size, nullptr, false);
  if (value.is_discarded()) return 0;
  if (const auto track = metadata::track_from_json(value))
    check_round_trip(track.value());
  else
    fuzz::require(!track.error().empty(), "a rejected Track says why");
  if (const auto tracks = metadata::tracks_from_json(value)) {
    for (const Track& track : tracks.value()) check_round_trip(track);
  } else {
    fuzz::require(!tracks.error().empty(), "a rejected list says why");
  }
  return 0;
}
