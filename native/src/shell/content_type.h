#pragma once
// The content type a page file is served with, by its extension. Module scripts must come as
// text/javascript: the web view drops a module of any other type without a word.

#include <string_view>

namespace calyphon::shell {

std::string_view content_type_for(std::string_view path);

}  // namespace calyphon::shell
