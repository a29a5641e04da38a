#pragma once
#include <string_view>

namespace calyphon::metadata {

// Whether a lower-cased extension names audio the player takes (exact match, no dot).
bool is_playable_ext(std::string_view extension);
// Playlist files the player opens: "m3u", "pls", "cue" (lower-cased extension).
bool is_playlist_ext(std::string_view extension);

}  // namespace calyphon::metadata
