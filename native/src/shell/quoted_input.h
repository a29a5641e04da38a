#pragma once
// What a caller sent, as a text about it quotes it (a refusal, a log line). The page may send
// megabytes where a path or an address belongs: a refusal quotes only their start and says how
// long they were, so an answer never carries the input back whole.

#include <cstddef>
#include <string>
#include <string_view>

#include "shell/json.h"

namespace calyphon::shell {

inline constexpr std::size_t kQuotedInputBytes = 200;

// `text` itself when it holds at most kQuotedInputBytes, else its first bytes up to a character's
// edge, then "…" and its length.
std::string quoted_input(std::string_view text);
// The same of a JSON value's text.
std::string quoted_json(const Json& value);

}  // namespace calyphon::shell
