#pragma once
// The player's eight file types: extension to type identifier, and the identifier to the MIME
// types under which the freedesktop default-application lists know it.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace calyphon::desktop {

// The type identifier of an extension written with its dot, in any letter case; none otherwise.
std::optional<std::string> ext_to_uti(std::string_view extension);

// The MIME types of a type identifier, the commonest first; empty for an unknown identifier.
std::span<const std::string_view> mime_types_of(std::string_view uti);

// Every MIME type the player opens, for its desktop entry.
std::span<const std::string_view> all_mime_types();

// The extensions as `check_file_associations` asks them.
inline constexpr std::string_view kAssociationOrder[] = {".mp3", ".flac", ".wav", ".m4a",
                                                         ".ogg", ".m3u",  ".pls", ".cue"};

}  // namespace calyphon::desktop
