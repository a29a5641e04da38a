#pragma once
// The paths the media library derives from an audio file's: the lower-cased extension that
// decides its type, and the lyrics file beside it. Nothing here looks at the disk.

#include <string>
#include <string_view>

namespace calyphon::metadata {

// The path's extension lower-cased; empty when there is none or it is not valid UTF-8.
std::string lower_extension(std::string_view path);
// The lyrics file beside an audio file: its extension replaced by "lrc", or "lrc" added.
std::string sidecar_path(std::string_view audio_path);

}  // namespace calyphon::metadata
