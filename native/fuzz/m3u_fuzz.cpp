// M3U lines: every entry comes back as UTF-8 text with no line break left inside it, and a
// comment line is never an entry ("#" starts one only behind the "./" a saved list writes).
#include "fuzz_input.h"
#include "metadata/playlist/m3u.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace calyphon;
  const auto text = fuzz::utf8_input(data, size);
  if (!text) return 0;
  for (const std::string& entry : metadata::m3u_entries(*text)) {
    fuzz::require(!entry.empty(), "an M3U entry is not empty");
    fuzz::require(!entry.starts_with('#') || text->find("./" + entry) != std::string::npos,
                  "an M3U entry is a non-comment line");
    fuzz::require(entry.find('\n') == std::string::npos, "an M3U entry holds no line feed");
    fuzz::require(metadata::is_valid_utf8(entry), "an M3U entry is UTF-8");
  }
  return 0;
}
