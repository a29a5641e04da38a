#include "metadata/image_file.h"

#include "metadata/cover.h"
#include "metadata/file_io.h"
#include "metadata/path_parts.h"

namespace calyphon::metadata {

std::string image_mime_for_ext(std::string_view ext) {
  if (ext == "png") return "image/png";
  if (ext == "gif") return "image/gif";
  if (ext == "webp") return "image/webp";
  return "image/jpeg";
}

Result<std::string> image_data_url(const std::string& path) {
  if (!path_exists(path)) return Error{"File not found"};
  auto bytes = read_file_bytes(path, kImageFileLimit);
  if (!bytes) return Error{bytes.error()};
  return data_url(image_mime_for_ext(lower_extension(path)), bytes.value());
}

}  // namespace calyphon::metadata
