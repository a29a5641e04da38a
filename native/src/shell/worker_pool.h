#pragma once
// The asynchronous runtime: a few worker threads running tasks in the order they were spawned.
// A task that throws is reported on standard error and the worker goes on.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "common/result.h"

namespace calyphon::shell {

class WorkerPool {
 public:
  // Throws std::system_error when the system gives fewer threads; none is left running then.
  explicit WorkerPool(std::size_t threads);
  // The same, failing with a text instead.
  static Result<std::unique_ptr<WorkerPool>> start(std::size_t threads);
  // Finishes the queued tasks, then joins the workers.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void spawn(std::function<void()> task);

 private:
  void work();
  void stop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace calyphon::shell
