#pragma once
// Waiting for events that other threads send to a FakeApp.

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/fake_shell.h"

namespace calyphon::testing {

// A FakeApp that lives until the process ends, as the real application does: a chain's courier
// thread may still hold it after the test that made the chain is over. The list that keeps them
// is never destroyed either, and keeps them reachable, so a leak check does not count them.
inline FakeApp& lasting_app() {
  static auto* const kept = new std::vector<std::unique_ptr<FakeApp>>;
  return *kept->emplace_back(std::make_unique<FakeApp>());
}

inline std::size_t count_events(FakeApp& app, const std::string& name) {
  auto events = app.emitted();
  return static_cast<std::size_t>(
      std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.first == name; }));
}

// True once `count` events called `name` have arrived; false if they have not after 10 s, which
// only a broken engine takes.
inline bool wait_for_events(FakeApp& app, const std::string& name, std::size_t count) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (count_events(app, name) < count) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace calyphon::testing
