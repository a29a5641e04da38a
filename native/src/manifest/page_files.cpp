/*
 * Finds an embedded page file by exact key with a linear search, then decompresses its brotli
 * stream in one call.
 */
#include "manifest/page_files.h"

#include <brotli/decode.h>

#include <algorithm>

namespace calyphon::manifest {

std::optional<std::string> read_page_file(std::span<const EmbeddedFile> files, std::string_view key) {
  auto it = std::find_if(files.begin(), files.end(), [&](const EmbeddedFile& f) { return f.key == key; });
  if (it == files.end()) return std::nullopt;
  // The output is sized from original_size. A stream that needs more room fails, and one that
  // yields fewer bytes leaves `decoded` short; both give none.
  std::string out(it->original_size, '\0');
  std::size_t decoded = out.size();
  auto* target = reinterpret_cast<std::uint8_t*>(out.data());
  if (BrotliDecoderDecompress(it->size, it->data, &decoded, target) != BROTLI_DECODER_RESULT_SUCCESS ||
      decoded != it->original_size)
    return std::nullopt;
  return out;
}

}  // namespace calyphon::manifest
