#pragma once
// Running one job on a thread with a stack of a given size and waiting for it: the application
// context is built this way, away from the main thread's stack and its limit.

#include <cstddef>
#include <functional>
#include <string>

#include "common/result.h"

namespace calyphon::shell {

// Runs `job` on a new thread named `name` with a stack of `stack_bytes` and joins it. Fails only
// when the thread cannot be made; `job` reports its own outcome.
Status run_on_sized_thread(const std::string& name, std::size_t stack_bytes, std::function<void()> job);

}  // namespace calyphon::shell
