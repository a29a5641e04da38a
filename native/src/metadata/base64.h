#pragma once
// Standard base64 (RFC 4648 alphabet, "=" padding). The decoder is strict: anything but the
// canonical encoding of some bytes is refused, so a damaged cover is never written as a picture.

#include <optional>
#include <string>
#include <string_view>

namespace calyphon::metadata {

std::string base64_encode(std::string_view bytes);
// Appends the encoding to `out`, so a data URL is built without copying the encoded text again.
void base64_append(std::string& out, std::string_view bytes);
std::optional<std::string> base64_decode_strict(std::string_view text);

}  // namespace calyphon::metadata
