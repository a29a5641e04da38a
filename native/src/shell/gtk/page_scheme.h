#pragma once
// The program's own URI scheme ("calyphon://app/..."), which serves the embedded page files.

#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace calyphon::shell::gtk {

using PageFiles = std::function<std::optional<std::string>(std::string_view key)>;

// Registers the scheme on `context`; `files` must outlive it.
void serve_page_files(WebKitWebContext* context, const PageFiles& files);

}  // namespace calyphon::shell::gtk
