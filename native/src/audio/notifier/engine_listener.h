#pragma once
// What the engine tells the program about its chains. The program implements it (it turns each
// call into an event for the page); the engine calls it from its one delivery thread, one call
// at a time, in the order the chains played.

namespace calyphon::audio {

class EngineListener {
 public:
  virtual ~EngineListener() = default;
  // Less than five seconds of the playing chain remain ("track-ending-soon").
  virtual void track_ending_soon() = 0;
  // The playing chain has played its last sample ("track-finished").
  virtual void track_finished() = 0;
};

}  // namespace calyphon::audio
