/*
 * Both tests compare the extension byte for byte against fixed names and do no case folding.
 */
#include "metadata/playable.h"

#include <algorithm>
#include <array>

namespace calyphon::metadata {

bool is_playable_ext(std::string_view extension) {
  // A linear search over seven names: "Mp3" or "mp3." fails, so callers must lower-case and strip
  // the dot first.
  static constexpr std::array<std::string_view, 7> kPlayable = {"mp3", "wav", "m4a", "ogg", "aac", "flac", "alac"};
  return std::ranges::find(kPlayable, extension) != kPlayable.end();
}

bool is_playlist_ext(std::string_view extension) {
  return extension == "m3u" || extension == "pls" || extension == "cue";
}

}  // namespace calyphon::metadata
