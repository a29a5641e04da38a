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

  // Past `deadline`, every read and seek fails, so whatever FFmpeg is doing with the file ends.
  void limit_until(std::chrono::steady_clock::time_point deadline) { deadline_ = deadline; }
  void lift_limit() { deadline_ = std::chrono::steady_clock::time_point::max(); }
  bool out_of_time() const { return std::chrono::steady_clock::now() > deadline_; }

 private:
  FileReader(int fd, std::int64_t size) : fd_(fd), size_(size) {}
  static int read(void* opaque, unsigned char* buf, int size);
  static std::int64_t seek(void* opaque, std::int64_t offset, int whence);

  int fd_;
  // Read once: FFmpeg asks for the size at every chunk header of some containers.
  std::int64_t size_;
  std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
  AVIOContext* io_ = nullptr;
};

}  // namespace calyphon::audio
