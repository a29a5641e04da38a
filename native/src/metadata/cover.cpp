/*
 * Builds data URLs with one reservation sized for the base64 text. It also turns a saved cover
 * text back into bytes, accepting only canonical base64 after the first comma.
 */
#include "metadata/cover.h"

#include "metadata/base64.h"
#include "metadata/text.h"

namespace calyphon::metadata {

std::string data_url(std::string_view mime, std::string_view bytes) {
  constexpr std::string_view kScheme = "data:", kEncoding = ";base64,";
  std::string url;
  // Four characters per three bytes, rounded up: 10 bytes take 16 characters.
  url.reserve(kScheme.size() + mime.size() + kEncoding.size() + (bytes.size() + 2) / 3 * 4);
  url.append(kScheme).append(mime).append(kEncoding);
  base64_append(url, bytes);
  return url;
}

std::optional<CoverImage> decode_cover(std::string_view cover) {
  if (cover.size() <= 4 || !cover.starts_with("data:")) return std::nullopt;
  const auto comma = cover.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto bytes = base64_decode_strict(cover.substr(comma + 1));
  if (!bytes) return std::nullopt;
  // The type comes from "image/png" appearing anywhere in the text; every other cover is taken as
  // JPEG.
  return CoverImage{contains(cover, "image/png") ? "image/png" : "image/jpeg", std::move(*bytes)};
}

}  // namespace calyphon::metadata
