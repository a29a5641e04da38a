#pragma once
// PLS: "FileN=" and "TitleN=" keys (any letter case), taken in ascending order of N. Other keys,
// the length values among them, are not used.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calyphon::metadata {

struct PlsEntry {
  std::string file;
  std::optional<std::string> title;
};

std::vector<PlsEntry> pls_entries(std::string_view text);

}  // namespace calyphon::metadata
