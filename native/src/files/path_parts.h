#pragma once
// Lexical pieces of a path as the media library uses them: file name, extension, the lyrics file
// beside an audio file, the parent folder. Nothing here looks at the disk.

#include <optional>
#include <string>
#include <string_view>

namespace calyphon::metadata {

// The last component, trailing separators ignored; none for "", "/", "." and "..".
std::optional<std::string_view> file_name(std::string_view path);
// The text after the last dot of a file name; none when there is no dot or the only dot leads.
std::optional<std::string_view> extension(std::string_view file_name);
// The path's extension lower-cased; empty when there is none or it is not valid UTF-8.
std::string lower_extension(std::string_view path);
// The lyrics file beside an audio file: its extension replaced by "lrc", or "lrc" added.
std::string sidecar_path(std::string_view audio_path);
// The path without its last component; none for the root and for the empty path.
std::optional<std::string> parent_dir(std::string_view path);
// An entry path resolved against a folder: absolute paths unchanged, others joined unnormalised.
std::string join_path(std::string_view folder, std::string_view entry);

}  // namespace calyphon::metadata
