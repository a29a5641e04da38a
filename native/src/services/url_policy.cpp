/*
 * Decides whether the page may hand an address to the desktop by testing it against the fixed
 * patterns, where "*" stands for any text, and words the refusal with the address quoted.
 */
#include "services/url_policy.h"

#include <string>

#include "shell/quoted_input.h"

namespace calyphon::services {
namespace {

// "*" matches any run of characters, everything else itself.
bool matches(std::string_view pattern, std::string_view text) {
  if (pattern.empty()) return text.empty();
  if (pattern.front() == '*') {
    for (std::size_t skip = 0; skip <= text.size(); ++skip)
      if (matches(pattern.substr(1), text.substr(skip))) return true;
    return false;
  }
  return !text.empty() && text.front() == pattern.front() && matches(pattern.substr(1), text.substr(1));
}

}  // namespace

bool url_allowed(std::string_view url) {
  for (auto pattern : kAllowedUrlPatterns)
    if (matches(pattern, url)) return true;
  return false;
}

std::string url_refusal(std::string_view url) { return "Not allowed to open url " + shell::quoted_input(url); }

}  // namespace calyphon::services
