#pragma once
// What the fuzz targets share: the input as text, and a check that stops the run loudly.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "metadata/text.h"

namespace calyphon::fuzz {

// The playlist readers are only handed text that passed the UTF-8 check on load; inputs that
// would not pass it are not theirs to handle.
inline std::optional<std::string_view> utf8_input(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!metadata::is_valid_utf8(text)) return std::nullopt;
  return text;
}

// A broken property is reported like a crash, so libFuzzer saves the input that caused it.
inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

}  // namespace calyphon::fuzz
