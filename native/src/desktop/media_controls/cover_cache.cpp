#include "desktop/media_controls/cover_cache.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "files/descriptor.h"
#include "metadata/base64.h"
#include "metadata/cover_link.h"
#include "metadata/extract.h"

namespace calyphon::desktop {
namespace {

// Anything this small is a placeholder or a broken picture, not artwork worth showing.
constexpr std::size_t kMaxNonPictureBytes = 128;
constexpr const char* kCoverName = "calyphon_cover.jpg";

// lstat: a link planted in place of the folder could lead anywhere.
bool is_private_folder(const std::string& folder) {
  struct stat info {};
  return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & 077) == 0;
}

// A new file beside the target (mkstemp: 0600, created, never opened through a link), renamed
// over it, which replaces whatever name was there rather than following it.
bool replace_privately(const std::string& path, const std::string& bytes) {
  std::string scratch = path + ".XXXXXX";
  int fd = mkstemp(scratch.data());
  if (fd < 0) return false;
  bool written = files::pwrite_all(fd, bytes, 0) == 0;
  written = close(fd) == 0 && written;
  if (written && rename(scratch.c_str(), path.c_str()) == 0) return true;
  unlink(scratch.c_str());
  return false;
}

}  // namespace

std::optional<std::string> private_cover_folder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime && runtime[0] == '/' && is_private_folder(runtime)) {
    return std::string(runtime);
  }
  const std::string cache = g_get_user_cache_dir();
  const std::string folder = cache + "/calyphon";
  g_mkdir_with_parents(cache.c_str(), 0700);
  mkdir(folder.c_str(), 0700);
  if (is_private_folder(folder)) return folder;
  return std::nullopt;
}

const std::string& cover_cache_path() {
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
  if (cover.size() < 5 || !cover.starts_with("data:")) return std::nullopt;
  const auto comma = cover.find(',');
  if (comma == std::string::npos) return std::nullopt;
  return metadata::base64_decode_strict(std::string_view(cover).substr(comma + 1));
}

}  // namespace

std::optional<std::string> cache_cover(const std::optional<std::string>& cover) {
  if (!cover) return std::nullopt;
  auto bytes = cover_bytes(*cover);
  if (!bytes || bytes->size() <= kMaxNonPictureBytes) return std::nullopt;

  const std::string& path = cover_cache_path();
  if (path.empty() || !replace_privately(path, *bytes)) return std::nullopt;
  if (!g_utf8_validate(path.data(), static_cast<gssize>(path.size()), nullptr)) return std::nullopt;
  return "file://" + path;
}

}  // namespace calyphon::desktop
