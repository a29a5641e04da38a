#pragma once
// Standard base64 (RFC 4648, "+" and "/") decoded strictly: canonical padding is required,
// stray bits after the last symbol are refused, and no blank or line break may appear inside.

#include <optional>
#include <string>
#include <string_view>

namespace calyphon::desktop {

std::optional<std::string> decode_base64_strict(std::string_view text);

}  // namespace calyphon::desktop
