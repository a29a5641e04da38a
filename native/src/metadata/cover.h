#pragma once
// Covers travel as data URLs: "data:" + MIME type + ";base64," + the picture bytes.

#include <optional>
#include <string>
#include <string_view>

namespace calyphon::metadata {

std::string data_url(std::string_view mime, std::string_view bytes);

// A picture and its MIME type: as a tag declares it when read, "image/png" or "image/jpeg" (the
// only two types the program writes) when decoded from a saved cover.
struct CoverImage {
  std::string mime;
  std::string bytes;
};

// The picture a saved cover text stands for; none when it is no data URL or its base64 is not
// canonical, in which case the file's pictures are left as they are.
std::optional<CoverImage> decode_cover(std::string_view cover);

}  // namespace calyphon::metadata
