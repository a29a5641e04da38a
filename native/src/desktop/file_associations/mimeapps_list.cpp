/*
 * Parses and edits mimeapps.list text line by line and locates the lists from the XDG environment
 * variables. Lookups walk mimeapps_lists_in_order and read each file's [Default Applications]
 * group through default_ids. Edits pass the user's list through with_default and are written back
 * by write_file_atomically.
 */
#include "desktop/file_associations/mimeapps_list.h"

#include <glib.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "files/file_io.h"
#include "files/file_replace.h"

namespace calyphon::desktop {
namespace {

constexpr std::string_view kDefaultGroup = "[Default Applications]";

// A trailing newline adds no empty last line: "a\nb\n" gives {"a", "b"}, while "a\n\nb" keeps the
// blank middle line; empty text gives no lines.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A trailing '\r' is removed too, so lists saved with CRLF line ends compare the same.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Every line, the last included, gets a newline, so a rewritten list always ends with one and
// empty input stays empty.
std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

bool is_group_header(std::string_view line) { return trim(line).starts_with('['); }

// The value of `line` when it is the entry "mime=value".
std::optional<std::string_view> entry_value(std::string_view line, std::string_view mime) {
  // The key is compared exactly after trimming, letter case included; a line without '=' is no
  // entry.
  const auto eq = line.find('=');
  if (eq == std::string_view::npos || trim(line.substr(0, eq)) != mime) return std::nullopt;
  return trim(line.substr(eq + 1));
}

// Empty ids are dropped: "a;;b;" gives {"a", "b"}.
std::vector<std::string> split_ids(std::string_view value) {
  std::vector<std::string> ids;
  while (!value.empty()) {
    const auto end = value.find(';');
    if (auto id = trim(value.substr(0, end)); !id.empty()) ids.emplace_back(id);
    if (end == std::string_view::npos) break;
    value.remove_prefix(end + 1);
  }
  return ids;
}

std::string env_or(const char* name, const std::string& fallback) {
  // An unset variable and an empty one both give the fallback.
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

std::vector<std::string> split_dirs(const std::string& dirs) {
  std::vector<std::string> out;
  std::stringstream in(dirs);
  // Empty pieces of a colon list such as "a::b:" are skipped.
  for (std::string dir; std::getline(in, dir, ':');)
    if (!dir.empty()) out.push_back(dir);
  return out;
}

}  // namespace

// Read from the environment on every call (GLib caches its answers) so that a changed
// XDG_CONFIG_HOME or XDG_DATA_HOME is seen at once.
std::string user_config_dir() { return env_or("XDG_CONFIG_HOME", env_or("HOME", "") + "/.config"); }
std::string user_data_dir() { return env_or("XDG_DATA_HOME", env_or("HOME", "") + "/.local/share"); }

std::string user_mimeapps_list() { return user_config_dir() + "/mimeapps.list"; }

std::vector<std::string> mimeapps_lists_in_order() {
  std::vector<std::string> desktops;
  // With XDG_CURRENT_DESKTOP="GNOME:ubuntu", each folder contributes gnome-mimeapps.list, then
  // ubuntu-mimeapps.list, then mimeapps.list.
  for (const auto& name : split_dirs(env_or("XDG_CURRENT_DESKTOP", ""))) {
    std::string lower = name;
    for (auto& c : lower) c = static_cast<char>(g_ascii_tolower(c));
    desktops.push_back(lower);
  }
  std::vector<std::string> lists;
  auto add_folder = [&](const std::string& folder) {
    for (const auto& desktop : desktops) lists.push_back(folder + "/" + desktop + "-mimeapps.list");
    lists.push_back(folder + "/mimeapps.list");
  };
  add_folder(user_config_dir());
  for (const auto& dir : split_dirs(env_or("XDG_CONFIG_DIRS", "/etc/xdg"))) add_folder(dir);
  add_folder(user_data_dir() + "/applications");
  for (const auto& dir : split_dirs(env_or("XDG_DATA_DIRS", "/usr/local/share:/usr/share")))
    add_folder(dir + "/applications");
  return lists;
}

std::vector<std::string> default_ids(std::string_view list_text, std::string_view mime) {
  bool in_defaults = false;
  for (auto line : split_lines(list_text)) {
    if (is_group_header(line)) {
      in_defaults = trim(line) == kDefaultGroup;
    } else if (in_defaults) {
      // Only the first entry for the MIME type counts, and it may sit in any [Default
      // Applications] group, since that group can appear more than once.
      if (auto value = entry_value(line, mime)) return split_ids(*value);
    }
  }
  return {};
}

std::optional<std::string> default_handler(std::string_view mime) {
  for (const auto& list : mimeapps_lists_in_order()) {
    auto text = read_file(list);
    if (!text) continue;
    // An entry whose value names no id is passed over like a missing one, and the search goes on
    // to the next list.
    if (auto ids = default_ids(*text, mime); !ids.empty()) return ids.front();
  }
  return std::nullopt;
}

std::string with_default(std::string_view list_text, std::string_view mime, std::string_view id, bool first) {
  auto lines = split_lines(list_text);
  std::vector<std::string> out(lines.begin(), lines.end());

  // With id "p", an old value "x;p;y" becomes "p;x;y;" when first, and "x;y;" otherwise.
  auto new_value = [&](std::string_view old_value) {
    std::string value = first ? std::string(id) + ";" : "";
    for (const auto& other : split_ids(old_value))
      if (other != id) value += other + ";";
    return value;
  };

  std::optional<std::size_t> header;
  bool in_defaults = false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (is_group_header(out[i])) {
      in_defaults = trim(out[i]) == kDefaultGroup;
      // A new entry goes under the first [Default Applications] header, when the text has one.
      if (in_defaults && !header) header = i;
      continue;
    }
    if (!in_defaults) continue;
    if (auto value = entry_value(out[i], mime)) {
      const std::string v = new_value(*value);
      // Removing the last id erases the whole line rather than leaving "mime=".
      if (v.empty())
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
      else
        out[i] = std::string(mime) + "=" + v;
      return join_lines(out);
    }
  }
  if (first) {
    const std::string entry = std::string(mime) + "=" + new_value("");
    if (header) {
      out.insert(out.begin() + static_cast<std::ptrdiff_t>(*header + 1), entry);
    } else {
      // Without such a group, one is appended, set off by a blank line unless the text already
      // ends in one; a removal with no entry leaves the lines as they were.
      if (!out.empty() && !trim(out.back()).empty()) out.emplace_back();
      out.emplace_back(kDefaultGroup);
      out.push_back(entry);
    }
  }
  return join_lines(out);
}

std::optional<std::string> read_file(const std::string& path) {
  auto bytes = files::read_file_bytes(path);
  if (!bytes) return std::nullopt;
  return std::move(bytes).value();
}

int write_file_atomically(const std::string& path, std::string_view text) {
  std::error_code ec;
  // create_directories reports no error when the folder already exists; only a real failure stops
  // the write.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) return ec.value();
  const Status written = files::replace_file(path, text);
  if (written) return 0;
  // A refusal without a system error (the list is no regular file) is still a failed write.
  return written.error_code() != 0 ? written.error_code() : EIO;
}

}  // namespace calyphon::desktop
