/*
 * Sends the player's current track and playing state to the system media controls. It also turns
 * remote commands from the desktop into page events. The now-playing record is rebuilt from the
 * track on each sync.
 */
#include "desktop/media_controls/system_controls.h"

#include <cstdio>

#include "desktop/media_controls/cover_cache.h"

namespace calyphon::desktop {
namespace {

// The key is the path alone for a whole file. A cue-sheet entry gets a NUL and its start time in
// "%a" hexadecimal form, so different starts in one file give different keys.
std::string track_key(const metadata::Track& track) {
  std::string key = track.path;
  if (track.start_time) {
    char start[32];
    std::snprintf(start, sizeof start, "%a", *track.start_time);  // exact, whatever the locale
    key.append(1, '\0').append(start);
  }
  return key;
}

}  // namespace

void sync_system_controls(Locked<std::shared_ptr<MediaControls>>& cell, const metadata::Track& track, bool is_playing) {
  auto controls = cell.lock();
  // The lock stays held until return. That way the metadata and the state it pairs with go out
  // together, with no other sync in between.
  if (!*controls) return;
  (*controls)->set_metadata(NowPlaying{
      .track_key = track_key(track),
      .title = track.name,
      .album = track.album,
      .artist = track.artist,
      .cover_url = cache_cover(track.cover),
      .duration_secs = track.duration,
  });
  (*controls)->set_playback(is_playing ? PlaybackState::Playing : PlaybackState::Paused);
}

void handle_media_control_event(shell::App& app, MediaControlEvent event) {
  const char* name = nullptr;
  switch (event) {
    case MediaControlEvent::Play:
      name = "system-play";
      break;
    case MediaControlEvent::Pause:
      name = "system-pause";
      break;
    case MediaControlEvent::Toggle:
      name = "system-toggle";
      break;
    case MediaControlEvent::Next:
      name = "system-next";
      break;
    case MediaControlEvent::Previous:
      name = "system-prev";
      break;
    case MediaControlEvent::SetPosition:
    case MediaControlEvent::Seek:
      // Returning here keeps `name` from reaching emit while still null.
      return;
  }
  app.emit(name, Json(nullptr));
}

}  // namespace calyphon::desktop
