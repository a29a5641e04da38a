#pragma once
// The AudioState of the playback commands' tests: an engine on the queue given, whose news
// reaches an application's windows as the program's own listener sends it. The desktop's parts
// are left out; no playback command reaches them.

#include <memory>

#include "audio/engine/engine.h"
#include "commands/playback/page_events.h"
#include "playback_state/audio_state.h"

namespace calyphon::testing {

inline AudioState engine_state(std::shared_ptr<audio::PlaybackQueue> queue, shell::App& app) {
  auto engine = std::make_shared<audio::Engine>(std::move(queue), std::make_shared<commands::PageEvents>(app));
  return AudioState{std::move(engine), nullptr, nullptr};
}

}  // namespace calyphon::testing
