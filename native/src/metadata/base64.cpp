#include "metadata/base64.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace calyphon::metadata {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> kValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return values;
}();

// Two output characters for every 12 bits of input: half the table look-ups of one per 6 bits.
constexpr std::array<std::array<char, 2>, 4096> kPairs = [] {
  std::array<std::array<char, 2>, 4096> pairs{};
  for (std::size_t i = 0; i < pairs.size(); ++i) pairs[i] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
  return pairs;
}();

}  // namespace

void base64_append(std::string& out, std::string_view bytes) {
  // Written through a pointer into space made once: covers run to megabytes, and appending
  // character by character costs a capacity check per character.
  const std::size_t from = out.size();
  out.resize(from + (bytes.size() + 2) / 3 * 4);
  char* at = out.data() + from;
  const auto byte = [&](std::size_t i) { return std::uint32_t{static_cast<unsigned char>(bytes[i])}; };
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    std::memcpy(at, kPairs[n >> 12].data(), 2);
    std::memcpy(at + 2, kPairs[n & 0xFFF].data(), 2);
    at += 4;
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    const std::uint32_t n = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
    *at++ = kAlphabet[(n >> 18) & 63];
    *at++ = kAlphabet[(n >> 12) & 63];
    *at++ = rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    *at++ = '=';
  }
}

std::string base64_encode(std::string_view bytes) {
  std::string out;
  base64_append(out, bytes);
  return out;
}

std::optional<std::string> base64_decode_strict(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int padding = 0;
    if (last && text[i + 3] == '=') padding = text[i + 2] == '=' ? 2 : 1;
    std::uint32_t n = 0;
    for (int k = 0; k < 4 - padding; ++k) {
      const std::int8_t v = kValues[static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)])];
      if (v < 0) return std::nullopt;  // also catches "=" anywhere but the final padding
      n |= static_cast<std::uint32_t>(v) << (18 - 6 * k);
    }
    // Canonical form: the bits the padding leaves over must be zero.
    if (padding == 1 && (n & 0xFF) != 0) return std::nullopt;
    if (padding == 2 && (n & 0xFFFF) != 0) return std::nullopt;
    out += static_cast<char>((n >> 16) & 0xFF);
    if (padding < 2) out += static_cast<char>((n >> 8) & 0xFF);
    if (padding < 1) out += static_cast<char>(n & 0xFF);
  }
  return out;
}

}  // namespace calyphon::metadata
