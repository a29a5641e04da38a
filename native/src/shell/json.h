#pragma once
#include <nlohmann/json.hpp>

namespace calyphon {
// Objects keep their keys in insertion order: records the page reads (Track above all) are
// written with their keys in a fixed order, which a sorted map would lose.
using Json = nlohmann::ordered_json;
}
