#pragma once
// The program's one managed state, which the commands that declare it receive: a handle on each
// part that lives from start-up to the end of the run and that commands reach. Copying an
// AudioState copies the handles, never what they hold, so every copy reaches the same parts. Each
// part keeps its own cells and locks: the audio engine (the queue, the track, the clock, the
// equaliser settings and the seek channel), the system media controls, and the application the
// focus goes back to.

#include <memory>

namespace calyphon::audio {
class Engine;
}
namespace calyphon::desktop {
struct MediaControlsCell;
struct PreviousFrontmostApp;
}  // namespace calyphon::desktop

namespace calyphon {

struct AudioState {
  std::shared_ptr<audio::Engine> engine;
  std::shared_ptr<desktop::MediaControlsCell> media_controls;
  std::shared_ptr<desktop::PreviousFrontmostApp> previous_frontmost_app;
};

}  // namespace calyphon
