/*
 * Reads a file's bytes up to a limit and refuses them unless they are valid UTF-8.
 */
#include "metadata/text_file.h"

#include "files/file_io.h"
#include "metadata/text.h"

namespace calyphon::metadata {

Result<std::string> read_utf8_file(const std::string& path, std::uint64_t limit) {
  auto bytes = files::read_file_bytes(path, limit);
  if (bytes && !is_valid_utf8(bytes.value())) return Error{"stream did not contain valid UTF-8"};
  return bytes;
}

}  // namespace calyphon::metadata
