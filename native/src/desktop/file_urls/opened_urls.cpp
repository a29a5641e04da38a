/*
 * Turns the URLs the program is asked to open into local paths, the way a URL parser reads them: a
 * scheme, an empty or "localhost" host, and a path with dot segments resolved and then
 * percent-decoded. URLs that name no local file, or whose path is not valid UTF-8, are dropped
 * rather than reported.
 */
#include "desktop/file_urls/opened_urls.h"

#include <glib.h>

#include <optional>
#include <string_view>
#include <vector>

namespace calyphon::desktop {
namespace {

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text after "scheme:", or none when the URL does not start with a scheme.
std::optional<std::string_view> after_scheme(std::string_view url) {
  if (url.empty() || !is_alpha(url[0])) return std::nullopt;
  for (std::size_t i = 1; i < url.size(); ++i) {
    char c = url[i];
    if (c == ':') return url.substr(i + 1);
    // A scheme is a letter followed by letters, digits, '+', '-' or '.'; any other byte before ':'
    // means no scheme, as does a missing ':'.
    if (!is_alpha(c) && !is_digit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  return std::nullopt;
}

// "%XX" becomes its byte; a "%" without two hex digits stays as it is.
std::string percent_decode(std::string_view segment) {
  std::string out;
  out.reserve(segment.size());
  for (std::size_t i = 0; i < segment.size(); ++i) {
    // The check i + 2 < size keeps both hex digits inside the segment, so a trailing "%4" is
    // copied unchanged.
    if (segment[i] == '%' && i + 2 < segment.size() && hex_value(segment[i + 1]) >= 0 &&
        hex_value(segment[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex_value(segment[i + 1]) * 16 + hex_value(segment[i + 2])));
      i += 2;
    } else {
      out.push_back(segment[i]);
    }
  }
  return out;
}

bool is_single_dot(std::string_view s) { return s == "." || s == "%2e" || s == "%2E"; }
bool is_double_dot(std::string_view s) {
  return s == ".." || s == ".%2e" || s == ".%2E" || s == "%2e." || s == "%2E." || s == "%2e%2e" || s == "%2E%2E" ||
         s == "%2e%2E" || s == "%2E%2e";
}

std::optional<std::string> url_to_path(std::string_view url) {
  auto rest = after_scheme(url);
  if (!rest) return std::nullopt;
  // The query and fragment are cut off before the path is read.
  std::string_view hier = rest->substr(0, rest->find_first_of("?#"));
  if (hier.starts_with("//")) {
    std::size_t end = hier.find('/', 2);
    std::string_view host = hier.substr(2, end == std::string_view::npos ? std::string_view::npos : end - 2);
    if (!host.empty() && host != "localhost") return std::nullopt;
    hier = end == std::string_view::npos ? std::string_view("/") : hier.substr(end);
  } else if (!hier.starts_with("/")) {
    return std::nullopt;  // opaque, like a mail address
  }

  // Segments, with "." and ".." resolved as a URL parser resolves them before any decoding.
  std::vector<std::string_view> segments;
  std::string_view path = hier.substr(1);
  while (true) {
    std::size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    bool last = slash == std::string_view::npos;
    if (is_double_dot(segment)) {
      // A ".." at the root has nothing to remove and is ignored.
      if (!segments.empty()) segments.pop_back();
      // A dot segment at the end leaves an empty last segment, so "/a/b/.." becomes "/a/" with its
      // trailing slash, while "/a/../c" becomes "/c".
      if (last) segments.emplace_back();
    } else if (is_single_dot(segment)) {
      if (last) segments.emplace_back();
    } else {
      segments.push_back(segment);
    }
    if (last) break;
    path.remove_prefix(slash + 1);
  }

  std::string local;
  for (std::string_view segment : segments) {
    local += '/';
    local += percent_decode(segment);
  }
  if (local.empty()) local.push_back('/');  // the root itself
  if (!g_utf8_validate(local.data(), static_cast<gssize>(local.size()), nullptr)) return std::nullopt;
  return local;
}

}  // namespace

std::vector<std::string> opened_urls_to_paths(const std::vector<std::string>& urls) {
  std::vector<std::string> paths;
  for (const auto& url : urls) {
    // Order is kept; a URL that gives no path is left out without a trace.
    if (auto path = url_to_path(url)) paths.push_back(std::move(*path));
  }
  return paths;
}

}  // namespace calyphon::desktop
