/*
 * Builds and parses cover links. A link's version joins the file's modification seconds,
 * nanoseconds and size. Its path is percent-escaped with "/" left as is. cover_link_file finds the
 * first path parameter and unescapes it.
 */
#include "metadata/cover_link.h"

#include <glib.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace calyphon::metadata {
namespace {

constexpr std::string_view kCoverLinkStart = "calyphon://app/cover?";

std::string file_version(const struct stat& info) {
  // Example: seconds 12, nanoseconds 5 and size 4096 give "12.5.4096".
  return std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + "." +
         std::to_string(info.st_size);
}

std::string link_of(const std::string& path, const std::string& version) {
  std::unique_ptr<char, decltype(&g_free)> escaped(g_uri_escape_string(path.c_str(), "/", FALSE), g_free);
  return std::string(kCoverLinkStart) + "v=" + version + "&path=" + escaped.get();
}

}  // namespace

std::string cover_link(const std::string& path) {
  struct stat info {};
  // A file that cannot be stat'ed gets the version "0".
  return link_of(path, ::stat(path.c_str(), &info) == 0 ? file_version(info) : "0");
}

std::string cover_link(const std::string& path, const struct stat& status) {
  return link_of(path, file_version(status));
}

std::optional<std::string> cover_link_file(std::string_view url) {
  if (!url.starts_with(kCoverLinkStart)) return std::nullopt;
  std::string_view query = url.substr(kCoverLinkStart.size());
  // Anything after "#" is dropped before the parameters are split.
  query = query.substr(0, query.find('#'));
  while (!query.empty()) {
    const std::string_view param = query.substr(0, query.find('&'));
    // min covers the last parameter, which has no "&" after it.
    query.remove_prefix(std::min(query.size(), param.size() + 1));
    if (!param.starts_with("path=")) continue;
    const std::string value(param.substr(5));
    std::unique_ptr<char, decltype(&g_free)> path(g_uri_unescape_string(value.c_str(), nullptr), g_free);
    // An empty path, or one glib cannot unescape, gives none; later path parameters are not tried.
    if (path == nullptr || *path == '\0') return std::nullopt;
    return std::string(path.get());
  }
  return std::nullopt;
}

}  // namespace calyphon::metadata
