#pragma once
// The system media controls: an MPRIS 2 player on the session bus under the name
// org.mpris.MediaPlayer2.calyphon. Desktop shells, media keys daemons and `playerctl` see the
// now-playing record and send remote commands, which reach the attached handler.
//
// D-Bus method calls are answered on the main context of the thread that created the controls
// (the event-loop thread in the program). The setters may be called from any thread.
//
// When the bus goes away the player goes on: the controls go quiet, with one line on standard
// error, and are published again when a session bus is found at the session's address.

#include <functional>
#include <memory>

#include "desktop/media_controls/now_playing.h"

namespace calyphon::desktop {

class MediaControls {
 public:
  using Handler = std::function<void(MediaControlEvent)>;

  // Connects to the session bus, publishes the player and attaches `handler`. Without a session
  // bus there are no controls: the answer is null and one line on standard error says so.
  static std::shared_ptr<MediaControls> create(Handler handler);

  ~MediaControls();
  MediaControls(const MediaControls&) = delete;
  MediaControls& operator=(const MediaControls&) = delete;

  void set_metadata(const NowPlaying& now_playing);
  void set_playback(PlaybackState state);

  struct Impl;

 private:
  explicit MediaControls(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace calyphon::desktop
