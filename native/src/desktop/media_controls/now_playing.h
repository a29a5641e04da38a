#pragma once
// What the desktop's now-playing display is told about the current track. Each update replaces
// the whole record: an absent field is left out, so nothing of an earlier track survives.

#include <cstdint>
#include <optional>
#include <string>

namespace calyphon::desktop {

struct NowPlaying {
  // The same for every update about one track and different for another: its file and, for an
  // entry of a cue sheet, where it starts in that file. Clients take a new id for a new track.
  std::string track_key;
  std::string title;
  std::optional<std::string> album;
  std::optional<std::string> artist;
  std::optional<std::string> cover_url;        // a "file://" URL
  std::optional<std::uint64_t> duration_secs;  // whole seconds
  bool operator==(const NowPlaying&) const = default;
};

enum class PlaybackState { Playing, Paused };

// The remote commands the desktop may send. Only the first five mean anything to the player.
enum class MediaControlEvent { Play, Pause, Toggle, Next, Previous, SetPosition, Seek };

}  // namespace calyphon::desktop
