#pragma once
// Ending the program on SIGINT, SIGTERM and SIGHUP at any moment: Ctrl+C in a terminal, a logout,
// `kill` or a service manager.
//
// The signal handler only wakes a thread of its own (a semaphore post, which needs no file
// handle); the event loop is not where the signal is taken, as a command running on it may hold
// it for seconds. That thread asks for the orderly end, the way closing "main" ends the program.
// If the event loop has not begun it within a short grace, or takes too long over it, the thread
// ends the process itself. Either way the process ends between file writes, never in one.

#include <chrono>
#include <functional>

#include "common/result.h"

namespace calyphon::shell {

// How long the event loop has to take up the orderly end, and then to finish it.
inline constexpr std::chrono::milliseconds kExitGrace{2000};
inline constexpr std::chrono::milliseconds kOrderlyExitBound{10000};
// How long the end waits for a file write in progress.
inline constexpr std::chrono::milliseconds kWriteSettleBound{10000};

// Starts the watching thread and installs the handlers; `orderly_exit` is called on that thread
// at the first signal and must only queue the orderly end. Fails when no thread can be had.
Status watch_exit_signals(std::function<void()> orderly_exit);

// Told by the orderly end as it begins.
void exit_begun();

// Ends the process with `code` once the writes in progress are done (for at most
// kWriteSettleBound); from any thread.
[[noreturn]] void end_process(int code);

}  // namespace calyphon::shell
