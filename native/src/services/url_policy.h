#pragma once
// The addresses the page may hand to the desktop to open: mail and phone links and web pages.
// Anything else ("file:", "javascript:", "data:", a custom scheme) could run or expose local
// things on the user's behalf, so it is refused.

#include <string_view>

namespace calyphon::services {

inline constexpr std::string_view kAllowedUrlPatterns[] = {"mailto:*", "tel:*", "http://*", "https://*"};

// Whether `url` matches one of the patterns, "*" standing for any text.
bool url_allowed(std::string_view url);

// The refusal the page sees for an address outside the patterns.
std::string url_refusal(std::string_view url);

}  // namespace calyphon::services
