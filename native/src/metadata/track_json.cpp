/*
 * Converts a Track to and from JSON. Writing always gives an object with the nine keys of `kKeys`,
 * with empty optionals written as null. Reading takes either an object keyed by those names or a
 * nine-element array in the same order. Both forms go through `read_fields` with an accessor,
 * which checks the fields in `kKeys` order and returns the first error. Lists convert element by
 * element and stop at the first bad element.
 */
#include "metadata/track_json.h"

#include <array>
#include <cmath>
#include <string>

namespace calyphon::metadata {
namespace {

// The position of each key is the Track field it names and its index in the array form;
// `read_fields` and `track_to_json` index by position, so reordering this list breaks both.
constexpr std::array<const char*, 9> kKeys = {"path",  "name",   "artist",    "album",  "duration",
                                              "cover", "lyrics", "startTime", "endTime"};

// Moves the value out of the optional, which is why the Track is taken by value.
template <class T>
Json or_null(std::optional<T>& value) {
  return value ? Json(std::move(*value)) : Json(nullptr);
}

// NaN and infinities become null; a non-finite start time therefore reads back as missing.
Json seconds_or_null(const std::optional<double>& value) {
  return value && std::isfinite(*value) ? Json(*value) : Json(nullptr);
}

Error wrong_kind(const char* key, const Json& v, const char* expected) {
  return Error{"invalid type for field `" + std::string(key) + "`: " + json_kind(v) + ", expected " + expected};
}

// Fills `track` from the nine values; `at(i)` is the i-th field's value or nullptr when missing.
template <class At>
Result<Track> read_fields(At at) {
  Track track;
  // Null counts as a wrong kind here, not as missing.
  auto required_text = [&](std::size_t i, std::string& out) -> std::optional<Error> {
    const Json* v = at(i);
    if (v == nullptr) return Error{"missing field `" + std::string(kKeys[i]) + "`"};
    if (!v->is_string()) return wrong_kind(kKeys[i], *v, "a string");
    out = v->template get<std::string>();
    return std::nullopt;
  };
  // Missing and null both leave the field empty.
  auto optional_text = [&](std::size_t i, std::optional<std::string>& out) -> std::optional<Error> {
    const Json* v = at(i);
    if (v == nullptr || v->is_null()) return std::nullopt;
    if (!v->is_string()) return wrong_kind(kKeys[i], *v, "a string or null");
    out = v->template get<std::string>();
    return std::nullopt;
  };
  auto optional_seconds = [&](std::size_t i, std::optional<double>& out) -> std::optional<Error> {
    const Json* v = at(i);
    if (v == nullptr || v->is_null()) return std::nullopt;
    if (!v->is_number()) return wrong_kind(kKeys[i], *v, "a number or null");
    out = v->template get<double>();
    return std::nullopt;
  };
  // A fractional number such as 3.0 or a negative integer is refused rather than truncated.
  auto optional_count = [&](std::size_t i, std::optional<std::uint64_t>& out) -> std::optional<Error> {
    const Json* v = at(i);
    if (v == nullptr || v->is_null()) return std::nullopt;
    // nlohmann keeps every non-negative integer that fits 64 bits as unsigned.
    if (!v->is_number_unsigned()) return wrong_kind(kKeys[i], *v, "a non-negative integer or null");
    out = v->template get<std::uint64_t>();
    return std::nullopt;
  };
  // The first failing field in key order wins: with `path` missing and `name` a number, only the
  // `path` error is reported.
  std::optional<Error> error;
  if ((error = required_text(0, track.path))) return *error;
  if ((error = required_text(1, track.name))) return *error;
  if ((error = optional_text(2, track.artist))) return *error;
  if ((error = optional_text(3, track.album))) return *error;
  if ((error = optional_count(4, track.duration))) return *error;
  if ((error = optional_text(5, track.cover))) return *error;
  if ((error = optional_text(6, track.lyrics))) return *error;
  if ((error = optional_seconds(7, track.start_time))) return *error;
  if ((error = optional_seconds(8, track.end_time))) return *error;
  return track;
}

}  // namespace

Json track_to_json(Track track) {
  Json out = Json::object();
  out[kKeys[0]] = std::move(track.path);
  out[kKeys[1]] = std::move(track.name);
  out[kKeys[2]] = or_null(track.artist);
  out[kKeys[3]] = or_null(track.album);
  out[kKeys[4]] = or_null(track.duration);
  out[kKeys[5]] = or_null(track.cover);
  out[kKeys[6]] = or_null(track.lyrics);
  out[kKeys[7]] = seconds_or_null(track.start_time);
  out[kKeys[8]] = seconds_or_null(track.end_time);
  return out;
}

Json tracks_to_json(std::vector<Track> tracks) {
  Json out = Json::array();
  out.get_ref<Json::array_t&>().reserve(tracks.size());
  for (Track& track : tracks) out.push_back(track_to_json(std::move(track)));
  return out;
}

Result<Track> track_from_json(const Json& value) {
  if (value.is_object()) {
    // Keys other than the nine are ignored.
    return read_fields([&](std::size_t i) -> const Json* {
      auto it = value.find(kKeys[i]);
      return it == value.end() ? nullptr : &*it;
    });
  }
  if (value.is_array()) {
    // An array of 8 elements gives "invalid length 8, expected struct Track with 9 elements".
    if (value.size() != kKeys.size()) {
      return Error{"invalid length " + std::to_string(value.size()) + ", expected struct Track with 9 elements"};
    }
    return read_fields([&](std::size_t i) -> const Json* { return &value[i]; });
  }
  return Error{"invalid type: " + json_kind(value) + ", expected struct Track"};
}

Result<std::vector<Track>> tracks_from_json(const Json& value) {
  if (!value.is_array()) return Error{"invalid type: " + json_kind(value) + ", expected a sequence"};
  std::vector<Track> tracks;
  tracks.reserve(value.size());
  for (const Json& item : value) {
    auto track = track_from_json(item);
    // The failing element's message is passed on as it is, without its index.
    if (!track) return Error{track.error()};
    tracks.push_back(std::move(track).value());
  }
  return tracks;
}

}  // namespace calyphon::metadata
