#pragma once
// The asynchronous runtime: a few worker threads running tasks in the order they were spawned.
// A task that throws is reported on standard error and the worker goes on.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace calyphon::shell {

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threads);
  // Finishes the queued tasks, then joins the workers.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void spawn(std::function<void()> task);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace calyphon::shell
