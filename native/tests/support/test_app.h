#pragma once
// The shared fake application, completed with the managed-state query these tests never use.

#include "metadata/track.h"
#include "shell/managed_state.h"
#include "support/fake_shell.h"

namespace calyphon::testing {

class TestApp : public FakeApp {
 public:
  const shell::ManagedState& managed_state() const override { return state_; }

 private:
  shell::ManagedState state_;
};

inline metadata::Track track_named(std::string name) {
  metadata::Track t;
  t.path = "/music/" + name + ".flac";
  t.name = std::move(name);
  return t;
}

}  // namespace calyphon::testing
