#pragma once
// Reading the track rows' ids: "track:<action>:<index>".

#include <cstdint>
#include <optional>
#include <string_view>

namespace calyphon::app {

struct TrackRow {
  std::string_view action;  // one of "play", "play_next", "edit", "remove", "reveal"
  std::uint64_t index;
};

// The action and index of a track row's id, or none when the id is not exactly three
// colon-separated parts "track", a known action and an index.
std::optional<TrackRow> parse_track_row(std::string_view id);

// An unsigned 64-bit decimal: an optional "+", then one or more ASCII digits, leading zeros
// allowed; none when anything else is there or the value does not fit.
std::optional<std::uint64_t> parse_index(std::string_view text);

}  // namespace calyphon::app
