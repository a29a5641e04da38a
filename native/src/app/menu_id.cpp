/*
 * Reads track row ids: the id is cut at every colon and accepted only as exactly "track", one of
 * the five listed actions, and a decimal index that fits in 64 bits.
 */
#include "app/menu_id.h"

#include <array>
#include <limits>
#include <vector>

namespace calyphon::app {
namespace {

constexpr std::array<std::string_view, 5> kTrackActions = {"play", "play_next", "edit", "remove", "reveal"};

std::vector<std::string_view> split_at_colons(std::string_view id) {
  std::vector<std::string_view> parts;
  while (true) {
    std::size_t colon = id.find(':');
    parts.push_back(id.substr(0, colon));
    // With no colon left, the rest becomes the last part; "track::5" yields an empty middle part,
    // which matches no action.
    if (colon == std::string_view::npos) return parts;
    id.remove_prefix(colon + 1);
  }
}

}  // namespace

std::optional<std::uint64_t> parse_index(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    auto digit = static_cast<std::uint64_t>(c - '0');
    // The check comes before multiplying: a value of 1844674407370955161 takes digit 5, giving the
    // maximum, but refuses 6.
    if (value > (kMax - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<TrackRow> parse_track_row(std::string_view id) {
  auto parts = split_at_colons(id);
  if (parts.size() != 3 || parts[0] != "track") return std::nullopt;
  for (std::string_view action : kTrackActions) {
    if (parts[1] != action) continue;
    auto index = parse_index(parts[2]);
    if (!index) return std::nullopt;
    return TrackRow{action, *index};
  }
  return std::nullopt;
}

}  // namespace calyphon::app
