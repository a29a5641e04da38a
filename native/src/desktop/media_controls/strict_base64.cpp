/*
 * Decodes base64 four symbols at a time into a 24-bit group, giving out up to three bytes per
 * group. Padding is looked for only in the last group, and empty text decodes to an empty string.
 */
#include "desktop/media_controls/strict_base64.h"

#include <cstdint>

namespace calyphon::desktop {
namespace {

int symbol_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::optional<std::string> decode_base64_strict(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  // Three bytes per four symbols is the most a text can give; padding only makes the result
  // shorter.
  out.reserve(text.size() / 4 * 3);
  for (std::size_t at = 0; at < text.size(); at += 4) {
    const bool last = at + 4 == text.size();
    std::size_t padding = 0;
    // Padding is read only from the last group's final two places. So "A=B=" counts as one pad,
    // and then its "=" at the second place is refused as a symbol.
    if (last && text[at + 3] == '=') padding = text[at + 2] == '=' ? 2 : 1;
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      int v = 0;
      if (i < 4 - padding) {
        v = symbol_value(text[at + i]);
        if (v < 0) return std::nullopt;  // also refuses "=" anywhere but the padding
      }
      // Padded places add six zero bits, so the byte positions stay as in a full group.
      group = (group << 6) | static_cast<std::uint32_t>(v);
    }
    // The bits a padded group does not use must be zero, or two texts would decode the same.
    if (padding == 2 && (group & 0xFFFFu) != 0) return std::nullopt;
    // Example: "TQ==" gives 19 and 16, so the top byte is 77 and the low 16 bits are zero; one
    // byte comes out.
    if (padding == 1 && (group & 0xFFu) != 0) return std::nullopt;
    out.push_back(static_cast<char>((group >> 16) & 0xFF));
    if (padding < 2) out.push_back(static_cast<char>((group >> 8) & 0xFF));
    if (padding < 1) out.push_back(static_cast<char>(group & 0xFF));
  }
  return out;
}

}  // namespace calyphon::desktop
