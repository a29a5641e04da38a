#pragma once
// One command call as a command body sees it: the values the shell supplies (state, application,
// calling window) and the JSON arguments, read one key at a time in the command's declared order.
// A read that fails throws InvalidArgument; the dispatcher turns it into the rejection that names
// the key, the command and the reason, so the rest of the body never runs.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "metadata/track.h"
#include "playback_state/audio_state.h"
#include "shell/app.h"
#include "shell/request.h"

namespace calyphon::app {

class InvalidArgument : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CommandCall {
 public:
  CommandCall(shell::App& app, AudioState& state, shell::Request& request)
      : app_(app), state_(state), request_(request) {}

  shell::App& app() { return app_; }
  AudioState& state() { return state_; }
  shell::Window& window() { return request_.window(); }

  std::string text(const char* key);
  std::vector<std::string> texts(const char* key);
  bool flag(const char* key);
  std::uint64_t index(const char* key);
  float f32(const char* key);
  double f64(const char* key);
  std::optional<double> optional_f64(const char* key);
  metadata::Track track(const char* key);
  std::vector<metadata::Track> tracks(const char* key);

 private:
  // The value under `key`, or null when the key is absent or the arguments are not an object.
  const Json& value(const char* key);
  [[noreturn]] void fail(const char* key, const std::string& reason);
  const Json& required(const char* key);
  // The text `v` (a string) under `key`, refused when longer than a path or label may be.
  const std::string& bounded(const char* key, const Json& v);

  shell::App& app_;
  AudioState& state_;
  shell::Request& request_;
};

}  // namespace calyphon::app
