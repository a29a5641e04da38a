#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace calyphon {
// Objects keep their keys in insertion order: records the page reads (Track above all) are
// written with their keys in a fixed order, which a sorted map would lose.
using Json = nlohmann::ordered_json;

// What kind of value `v` is, in the words an error text uses ("expected a string, found null").
inline std::string json_kind(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_integer:
      return v.get<std::int64_t>() < 0 ? "a negative integer" : "an integer";
    case Json::value_t::number_float:
      return "a floating-point number";
    default:
      return "binary data";
  }
}
}  // namespace calyphon
