#pragma once
// Turning the URLs the desktop hands over (open-file requests, dropped file lists) into local
// file paths.

#include <string>
#include <vector>

namespace calyphon::desktop {

// Keeps, in order, each URL that names a local file: a hierarchical URL whose host is absent or
// exactly "localhost", with a path that is valid UTF-8 once its segments are percent-decoded.
// The scheme is not examined; every other URL is dropped without a word.
std::vector<std::string> opened_urls_to_paths(const std::vector<std::string>& urls);

}  // namespace calyphon::desktop
