#pragma once
#include <nlohmann/json.hpp>

namespace calyphon {
using Json = nlohmann::json;
}
