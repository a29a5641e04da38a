#include "shell/exit_signals.h"

#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "common/unfinished_writes.h"

namespace calyphon::shell {
namespace {

sem_t signalled;
std::atomic<bool> begun{false};

void on_signal(int) { sem_post(&signalled); }  // async-signal-safe

void wait_for_signal() {
  while (sem_wait(&signalled) != 0) {
  }
}

// Polled rather than waited on: the orderly end runs on the event loop, which can tell nobody
// more than a flag while it ends the process.
bool begun_within(std::chrono::milliseconds bound) {
  const auto until = std::chrono::steady_clock::now() + bound;
  while (!begun.load()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace

Status watch_exit_signals(std::function<void()> orderly_exit) {
  if (sem_init(&signalled, 0, 0) != 0)
    return Error{std::string("could not watch for signals: ") + std::strerror(errno)};
  try {
    std::thread([orderly_exit = std::move(orderly_exit)] {
      wait_for_signal();
      orderly_exit();
      // Taken up in time, the orderly end ends the process itself.
      if (begun_within(kExitGrace)) std::this_thread::sleep_for(kOrderlyExitBound);
      end_process(0);
    }).detach();
  } catch (const std::system_error& e) {
    return Error{std::string("could not start the signal thread: ") + e.what()};
  }
  struct sigaction action {};
  action.sa_handler = on_signal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
  return Ok{};
}

void exit_begun() { begun.store(true); }

void end_process(int code) {
  (void)UnfinishedWrites::of_process().settle(kWriteSettleBound);
  std::fflush(stdout);
  std::fflush(stderr);
  ::_exit(code);
}

}  // namespace calyphon::shell
