/*
 * Runs queued callables on a fixed set of threads that share one mutex-guarded deque and one
 * condition variable. spawn appends under the lock and wakes one worker. Each worker takes tasks
 * from the front and runs them outside the lock, so other workers can keep taking tasks meanwhile.
 * stop raises the flag, wakes every worker and joins them all. Workers leave only once the queue
 * is empty, so tasks already queued still run before stop returns.
 */
#include "shell/worker_pool.h"

#include <exception>
#include <string>
#include <system_error>

#include "common/log.h"

namespace calyphon::shell {

WorkerPool::WorkerPool(std::size_t threads) {
  workers_.reserve(threads);
  try {
    for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
  } catch (...) {
    // The destructor does not run for a constructor that throws: the workers started must end
    // here, or their std::thread objects would end the process.
    stop();
    throw;
  }
}

Result<std::unique_ptr<WorkerPool>> WorkerPool::start(std::size_t threads) {
  try {
    return std::make_unique<WorkerPool>(threads);
  } catch (const std::system_error& e) {
    return Error{std::string("could not start a worker thread: ") + e.what()};
  }
}

WorkerPool::~WorkerPool() { stop(); }

void WorkerPool::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& w : workers_) w.join();
  workers_.clear();
}

void WorkerPool::spawn(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void WorkerPool::work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      // Reached only when stopping_ is set; a non-empty queue keeps the worker running tasks even
      // while stopping.
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // A throwing task is logged and dropped; the exception would otherwise end the worker thread
    // and the process.
    try {
      task();
    } catch (const std::exception& e) {
      log_line(LogModule::program, LogLevel::error, "an asynchronous task failed: %s", e.what());
    } catch (...) {
      log_line(LogModule::program, LogLevel::error, "an asynchronous task failed");
    }
  }
}

}  // namespace calyphon::shell
