/*
 * Runs one job on a newly made pthread with a chosen stack size and name, blocking until it
 * finishes.
 */
#include "shell/sized_thread.h"

#include <pthread.h>

#include <cstring>

namespace calyphon::shell {
namespace {

struct Job {
  std::string name;
  std::function<void()> run;
};

void* start(void* data) {
  auto* job = static_cast<Job*>(data);
  // Thread names are cut at 15 bytes by the kernel.
  pthread_setname_np(pthread_self(), job->name.substr(0, 15).c_str());
  job->run();
  return nullptr;
}

}  // namespace

Status run_on_sized_thread(const std::string& name, std::size_t stack_bytes, std::function<void()> job) {
  // The job's state may live in this frame because the thread is joined before the function
  // returns.
  Job state{name, std::move(job)};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // A refused stack size skips thread creation and is reported through the same error path.
  int rc = pthread_attr_setstacksize(&attr, stack_bytes);
  pthread_t thread;
  if (rc == 0) rc = pthread_create(&thread, &attr, start, &state);
  pthread_attr_destroy(&attr);
  if (rc != 0) return Error{"failed to spawn the thread \"" + name + "\": " + std::strerror(rc)};
  pthread_join(thread, nullptr);
  return Ok{};
}

}  // namespace calyphon::shell
