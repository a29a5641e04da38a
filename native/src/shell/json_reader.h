#pragma once
// Reading JSON text into the ordered Json type in time linear in its size. The library's own
// parse checks every new key of an object against all the keys before it (the ordered map is a
// list), so one object of many keys costs the square of their count; here keys are appended as
// they come and checked for repeats once, when their object is complete.

#include <cstddef>
#include <string_view>

#include "common/result.h"
#include "shell/json.h"

namespace calyphon::shell {

// The value of `text`; an error when it is not JSON, when one object holds more than
// `max_object_keys` keys (reading stops there), or when an object names one key twice (text the
// web view serialises never does).
Result<Json> read_json(std::string_view text, std::size_t max_object_keys);

}  // namespace calyphon::shell
