#pragma once
// What the engine tells the program. The program implements it (it turns each call into the page
// event of that name); the engine never sends anything itself.
//
// Who calls what: the two chain events come from the engine's one delivery thread, one call at a
// time, in the order the chains played; "time-update" comes from the status thread;
// "playback-status" from the status thread about once a second and from the thread of a command
// that changed the queue, with the engine's control lock held, so that the reports leave in the
// order of the changes. None comes from the render thread. A call must not wait for the engine.

#include "audio/status/playback_status.h"

namespace calyphon::audio {

class EngineListener {
 public:
  virtual ~EngineListener() = default;
  // Less than five seconds of the playing chain remain ("track-ending-soon").
  virtual void track_ending_soon() = 0;
  // The playing chain has played its last sample ("track-finished").
  virtual void track_finished() = 0;
  // The position moved, in seconds from the track's start ("time-update").
  virtual void time_update(double position_secs) = 0;
  // The queue's state ("playback-status").
  virtual void playback_status(const PlaybackStatus& status) = 0;
};

}  // namespace calyphon::audio
