#pragma once
// The few Unix-domain socket operations the instance socket needs, on plain POSIX.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace calyphon::shell::single_instance {

// An owned file descriptor, closed when it goes.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(other.release()) {}
  Fd& operator=(Fd&& other) noexcept;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd();

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release();

 private:
  int fd_ = -1;
};

// A stream socket bound to `path` and listening, or an invalid Fd with errno set.
Fd bind_and_listen(const std::string& path);
// A stream socket connected to `path`, or an invalid Fd with errno set.
Fd connect_to(const std::string& path);

// The user id of the process at the other end, from the kernel (SO_PEERCRED).
std::optional<uid_t> peer_uid(int fd);

// Appends to `data` what a non-blocking socket holds now. More: the peer may still write; End:
// the peer has stopped writing; Failed: a read error, or more than `limit` bytes in all.
enum class ReadStep { More, End, Failed };
ReadStep read_available(int fd, std::string& data, std::size_t limit);
bool write_all(int fd, const std::string& data);
void set_receive_timeout(int fd, std::chrono::milliseconds timeout);

}  // namespace calyphon::shell::single_instance
