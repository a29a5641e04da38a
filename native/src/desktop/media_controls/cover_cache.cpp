/*
 * Turns a track's cover text into a private cache file and its file URL: private_cover_folder
 * picks the folder, cover_cache_path fixes the path once, and cache_cover decodes the bytes,
 * rejects tiny ones and replaces the file.
 */
#include "desktop/media_controls/cover_cache.h"

#include <glib.h>

#include <cstdlib>

#include "files/private_file.h"
#include "metadata/base64.h"
#include "metadata/cover_link.h"
#include "metadata/extract.h"

namespace calyphon::desktop {
namespace {

// Anything this small is a placeholder or a broken picture, not artwork worth showing.
constexpr std::size_t kMaxNonPictureBytes = 128;
constexpr const char* kCoverName = "calyphon_cover.jpg";

}  // namespace

std::optional<std::string> private_cover_folder() {
  // The runtime folder is used only when it is absolute and private; otherwise the cache folder is
  // the fallback.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime && runtime[0] == '/' && files::is_private_folder(runtime)) {
    return std::string(runtime);
  }
  const std::string cache = g_get_user_cache_dir();
  const std::string folder = cache + "/calyphon";
  if (files::make_private_folder(cache, folder)) return folder;
  return std::nullopt;
}

const std::string& cover_cache_path() {
  // A function-local static is initialised once, even with concurrent first calls, so the folder
  // is checked and created only once.
  static const std::string path = [] {
    auto folder = private_cover_folder();
    return folder ? *folder + "/" + kCoverName : std::string();
  }();
  return path;
}

namespace {

// The bytes a cover text stands for: a data URL's, or the picture of the file a cover link names.
std::optional<std::string> cover_bytes(const std::string& cover) {
  if (auto file = metadata::cover_link_file(cover)) {
    auto picture = metadata::read_cover(*file);
    if (!picture) return std::nullopt;
    return std::move(picture->bytes);
  }
  // A data URL needs the "data:" prefix and a comma; only the text after the first comma is
  // decoded, as strict base64.
  if (cover.size() < 5 || !cover.starts_with("data:")) return std::nullopt;
  const auto comma = cover.find(',');
  if (comma == std::string::npos) return std::nullopt;
  return metadata::base64_decode_strict(std::string_view(cover).substr(comma + 1));
}

}  // namespace

std::optional<std::string> cache_cover(const std::optional<std::string>& cover) {
  if (!cover) return std::nullopt;
  auto bytes = cover_bytes(*cover);
  // A picture of exactly 128 bytes is still refused.
  if (!bytes || bytes->size() <= kMaxNonPictureBytes) return std::nullopt;

  const std::string& path = cover_cache_path();
  if (path.empty() || !files::replace_privately(path, *bytes)) return std::nullopt;
  if (!g_utf8_validate(path.data(), static_cast<gssize>(path.size()), nullptr)) return std::nullopt;
  return "file://" + path;
}

}  // namespace calyphon::desktop
