#pragma once
// The freedesktop default-application lists (mimeapps.list): reading the default handler of a
// MIME type through the lists in their order of precedence, and changing the user's own list.
// Edits touch only the one entry they change; every other line of the file stays as it was.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calyphon::desktop {

// The lists that decide a default, most important first: the user's config folder (desktop
// specific list, then the plain one), the system config folders, then the data folders.
std::vector<std::string> mimeapps_lists_in_order();

// The user's config and data folders, read from the environment at each call.
std::string user_config_dir();
std::string user_data_dir();

// The user's own list, the one that is written: $XDG_CONFIG_HOME/mimeapps.list.
std::string user_mimeapps_list();

// The desktop ids listed under [Default Applications] for `mime` in one list's text, in order.
std::vector<std::string> default_ids(std::string_view list_text, std::string_view mime);

// The default handler of `mime`: the first id of the first list that names one.
std::optional<std::string> default_handler(std::string_view mime);

// The list text with `id` put first in the defaults of `mime`, or taken out of them.
std::string with_default(std::string_view list_text, std::string_view mime, std::string_view id, bool first);

// Reads a whole file; none when it cannot be read.
std::optional<std::string> read_file(const std::string& path);

// Replaces `path` with `text` by writing a temporary file beside it and renaming it over the
// old one, so a reader sees the old or the new list, never half of one. Creates the folder.
// Answers 0, or the errno of the step that failed.
int write_file_atomically(const std::string& path, std::string_view text);

}  // namespace calyphon::desktop
