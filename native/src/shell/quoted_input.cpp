#include "shell/quoted_input.h"

namespace calyphon::shell {

std::string quoted_input(std::string_view text) {
  if (text.size() <= kQuotedInputBytes) return std::string(text);
  std::size_t cut = kQuotedInputBytes;
  // Back to the first byte of a UTF-8 sequence, so the quote stays valid text.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "… (" + std::to_string(text.size()) + " bytes)";
}

std::string quoted_json(const Json& value) {
  return quoted_input(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace calyphon::shell
