#pragma once
// The playback queue as the engine sees it: sources play one after the other, each starting right
// after the previous one's last sample. The engine calls these from command and status threads
// (under its control lock); the samples are pulled elsewhere, on the device's render thread.

#include <cstddef>
#include <memory>

#include "audio/output/sample_source.h"
#include "common/result.h"

namespace calyphon::audio {

class PlaybackQueue {
 public:
  virtual ~PlaybackQueue() = default;

  // Queues `source` behind the sources already queued. Fails only when no converter can be made
  // for the source's format; the queue is then unchanged.
  virtual Status append(std::unique_ptr<SampleSource> source) = 0;
  // Drops every queued source; returns once the render thread has let go of all of them. A
  // dropped source is never read again. The pause state is kept.
  virtual void stop() = 0;
  // As `stop`, and leaves the queue paused.
  virtual void clear() = 0;
  // While paused the queue plays silence and reads no source.
  virtual void pause() = 0;
  virtual void play() = 0;
  virtual bool is_paused() const = 0;
  // A factor on every sample leaving a source; 1 leaves the samples untouched.
  virtual float volume() const = 0;
  virtual void set_volume(float factor) = 0;
  // Sources queued and not ended yet, the playing one included.
  virtual std::size_t len() = 0;
  bool empty() { return len() == 0; }
};

}  // namespace calyphon::audio
