#pragma once
// An open file descriptor closed when its owner goes, and whole-block reads and writes at an
// offset that go on after a signal or a short count.

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

namespace calyphon::files {

struct Descriptor {
  int fd = -1;
  Descriptor() = default;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  // Closes now, answering the errno of a failed close (a delayed write error shows there), or 0.
  int close() { return ::close(std::exchange(fd, -1)) == 0 ? 0 : errno; }
};

// 0 once every byte is written at `offset`, else the errno of the failed write.
int pwrite_all(int fd, std::string_view bytes, off_t offset);
// The number of bytes read at `offset` (fewer only at the end of the file), or -errno.
ssize_t pread_full(int fd, char* data, std::size_t size, off_t offset);

}  // namespace calyphon::files
