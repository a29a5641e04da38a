#pragma once
// An audio file opened read-only and handed to FFmpeg through an AVIOContext of our own, with a
// 64 KiB read-ahead buffer. Going through our own context means the prober only ever sees the
// bytes: no file name, so no extension can sway which container is chosen.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "common/result.h"

struct AVIOContext;

namespace calyphon::audio {

class FileReader {
 public:
  static constexpr int kBufferBytes = 65536;

  // The file at `path`, or the system's text for why it could not be opened.
  static Result<std::unique_ptr<FileReader>> open(const std::string& path);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  AVIOContext* io() const { return io_; }

  // Once the calling thread has worked `work` on the file from now, or ten times that has passed
  // on the clock, every read and seek fails, so whatever FFmpeg is doing with the file ends. The
  // thread's own time is what bounds a pathological file; a busy machine stretches the clock but
  // not that. Reads and the test below must come from the thread that set the limit.
  void limit_work(std::chrono::nanoseconds work) {
    work_limit_ = work;
    work_start_ = thread_time();
    clock_deadline_ = std::chrono::steady_clock::now() + 10 * work;
  }
  void lift_limit() { work_limit_ = std::chrono::nanoseconds::max(); }
  bool out_of_time() const {
    if (work_limit_ == std::chrono::nanoseconds::max()) return false;
    return thread_time() - work_start_ > work_limit_ || std::chrono::steady_clock::now() > clock_deadline_;
  }

 private:
  FileReader(int fd, std::int64_t size) : fd_(fd), size_(size) {}
  static int read(void* opaque, unsigned char* buf, int size);
  static std::int64_t seek(void* opaque, std::int64_t offset, int whence);
  static std::chrono::nanoseconds thread_time();

  int fd_;
  // Read once: FFmpeg asks for the size at every chunk header of some containers.
  std::int64_t size_;
  std::chrono::nanoseconds work_limit_ = std::chrono::nanoseconds::max();
  std::chrono::nanoseconds work_start_{0};
  std::chrono::steady_clock::time_point clock_deadline_;
  AVIOContext* io_ = nullptr;
};

}  // namespace calyphon::audio
