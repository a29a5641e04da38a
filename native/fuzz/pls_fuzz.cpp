// PLS keys and values: entries and titles come back as UTF-8 text, one entry per number.
#include "fuzz_input.h"
#include "metadata/playlist/pls.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace calyphon;
  const auto text = fuzz::utf8_input(data, size);
  if (!text) return 0;
  for (const metadata::PlsEntry& entry : metadata::pls_entries(*text)) {
    fuzz::require(metadata::is_valid_utf8(entry.file), "a PLS file is UTF-8");
    fuzz::require(!entry.title || metadata::is_valid_utf8(*entry.title), "a PLS title is UTF-8");
  }
  return 0;
}
