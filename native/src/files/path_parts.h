#pragma once
// Lexical pieces of a path: file name, extension, the parent folder, a path joined to a folder.
// Nothing here looks at the disk.

#include <optional>
#include <string>
#include <string_view>

namespace calyphon::files {

// The path without the separators it ends with (the root stays "/").
std::string_view without_trailing_slashes(std::string_view path);
// The last component, trailing separators ignored; none for "", "/", "." and "..".
std::optional<std::string_view> file_name(std::string_view path);
// The text after the last dot of a file name; none when there is no dot or the only dot leads.
std::optional<std::string_view> extension(std::string_view file_name);
// The path without its last component; none for the root and for the empty path.
std::optional<std::string> parent_dir(std::string_view path);
// An entry path resolved against a folder: absolute paths unchanged, others joined unnormalised.
std::string join_path(std::string_view folder, std::string_view entry);

}  // namespace calyphon::files
