// CUE sheets through to the Tracks the page receives: every entry has a start, and the tracks
// serialise (the JSON writer throws on text that is not UTF-8, which would fail the command).
#include <string>

#include "fuzz_input.h"
#include "metadata/playlist/cue.h"
#include "metadata/track_json.h"

namespace {

// Stands in for the disk: a file exists unless its name mentions "missing", and its length
// follows from its name so that sheets naming several files see several lengths.
std::optional<calyphon::metadata::Track> fake_audio(const std::string& path) {
  if (path.find("missing") != std::string::npos) return std::nullopt;
  return calyphon::metadata::Track{.path = path, .name = "file", .duration = path.size() * 37};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace calyphon;
  const auto text = fuzz::utf8_input(data, size);
  if (!text) return 0;
  const auto tracks = metadata::cue_tracks(metadata::cue_indexes(*text), "/music", fake_audio);
  for (const metadata::Track& track : tracks) {
    fuzz::require(track.start_time.has_value(), "a CUE entry has a start time");
  }
  (void)metadata::tracks_to_json(tracks).dump();
  return 0;
}
