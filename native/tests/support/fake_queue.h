#pragma once
// A playback queue that keeps what it is given, for tests of the engine's commands and threads.

#include <memory>
#include <string>
#include <vector>

#include "audio/output/playback_queue.h"

namespace calyphon::testing {

class FakeQueue : public audio::PlaybackQueue {
 public:
  Status append(std::unique_ptr<audio::SampleSource> source) override {
    calls.push_back("append");
    sources.push_back(std::move(source));
    return Ok{};
  }
  // Stopping drops the held sources but leaves the pause flag as it was.
  void stop() override {
    calls.push_back("stop");
    sources.clear();
  }
  void clear() override {
    calls.push_back("clear");
    sources.clear();
    // Unlike stop, clearing also leaves the queue paused.
    paused = true;
  }
  // Pause and play change only the flag and are not recorded in `calls`.
  void pause() override { paused = true; }
  void play() override { paused = false; }
  bool is_paused() const override { return paused; }
  float volume() const override { return gain; }
  void set_volume(float factor) override { gain = factor; }
  std::size_t len() override { return sources.size(); }

  std::vector<std::unique_ptr<audio::SampleSource>> sources;
  std::vector<std::string> calls;
  bool paused = false;
  float gain = 1.0f;
};

}  // namespace calyphon::testing
