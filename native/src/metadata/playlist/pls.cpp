/*
 * Collects File and Title values into two maps keyed by N, then pairs them by number. The maps
 * yield ascending N, and when a number repeats, the later line's value wins.
 */
#include "metadata/playlist/pls.h"

#include <charconv>
#include <cstdint>
#include <map>

#include "metadata/playlist/playlist_text.h"
#include "metadata/text.h"

namespace calyphon::metadata {
namespace {

// Decimal digits with an optional leading "+", fitting 32 bits unsigned.
std::optional<std::uint32_t> entry_number(std::string_view digits) {
  // "file+3" reads as 3. A key with no digits, or one like "file3a", gives none, so its line is
  // skipped.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  std::uint32_t n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

}  // namespace

std::vector<PlsEntry> pls_entries(std::string_view text) {
  std::map<std::uint32_t, std::string> files;
  std::map<std::uint32_t, std::string> titles;
  for (std::string_view line : playlist_lines(text)) {
    if (line.empty() || line.starts_with('[')) continue;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string key = unicode_lower(line.substr(0, eq));
    const std::string_view value = line.substr(eq + 1);
    // Keys are matched by prefix after lower-casing, so "FILE1", "File1" and "file1" all count.
    auto* target = key.starts_with("file") ? &files : key.starts_with("title") ? &titles : nullptr;
    if (target == nullptr) continue;
    // The digits start after the prefix, which is four bytes for "file" and five for "title".
    const auto n = entry_number(std::string_view(key).substr(target == &files ? 4 : 5));
    if (n) (*target)[*n] = std::string(value);
  }
  std::vector<PlsEntry> entries;
  // Only numbers that have a File value become entries; a Title with no matching File is dropped.
  for (auto& [n, file] : files) {
    auto title = titles.find(n);
    entries.push_back({std::move(file), title == titles.end() ? std::nullopt : std::optional(title->second)});
  }
  return entries;
}

}  // namespace calyphon::metadata
