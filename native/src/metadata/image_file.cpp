/*
 * Turns an image file into a data URL. It checks that the file exists, reads it within a size
 * limit, then picks the MIME type from the lowercased extension alone.
 */
#include "metadata/image_file.h"

#include "files/file_io.h"
#include "files/path_parts.h"
#include "metadata/cover.h"
#include "metadata/media_paths.h"

namespace calyphon::metadata {

std::string image_mime_for_ext(std::string_view ext) {
  if (ext == "png") return "image/png";
  if (ext == "gif") return "image/gif";
  if (ext == "webp") return "image/webp";
  // Any other extension, jpg and jpeg included, and a missing one fall to JPEG.
  return "image/jpeg";
}

Result<std::string> image_data_url(const std::string& path) {
  if (!files::path_exists(path)) return Error{"File not found"};
  auto bytes = files::read_file_bytes(path, files::kImageFileLimit);
  if (!bytes) return Error{bytes.error()};
  return data_url(image_mime_for_ext(lower_extension(path)), bytes.value());
}

}  // namespace calyphon::metadata
