#pragma once
// The file writes the end of the process waits for. A rewrite through a scratch file and a rename
// is whole either way, but a file written in place (see files/file_replace.h) is not, and a
// rewrite cut off leaves its scratch file behind: the process ends between writes, never in one.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace calyphon {

class UnfinishedWrites {
 public:
  // The one tally of the process.
  static UnfinishedWrites& of_process() {
    static UnfinishedWrites writes;
    return writes;
  }

  // Held for the length of one write. Once the process has begun to end, a new write waits here
  // for the end instead of starting.
  class Mark {
   public:
    explicit Mark(UnfinishedWrites& writes) : writes_(writes) { writes_.begin(); }
    ~Mark() { writes_.end(); }
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;

   private:
    UnfinishedWrites& writes_;
  };

  // Waits until no write is in progress, for at most `bound`, and lets no new one start after.
  // True when every write finished.
  bool settle(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    ending_ = true;
    return changed_.wait_for(lock, bound, [this] { return running_ == 0; });
  }

 private:
  void begin() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !ending_; });
    ++running_;
  }
  void end() {
    {
      std::lock_guard lock(mutex_);
      --running_;
    }
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  int running_ = 0;
  bool ending_ = false;
};

}  // namespace calyphon
