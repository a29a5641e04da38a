/*
 * Thin POSIX wrappers for the instance socket: an owning descriptor type, binding or connecting by
 * path, the peer's user id, and reading and writing loops that retry on EINTR.
 */
#include "shell/single_instance/unix_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace calyphon::shell::single_instance {
namespace {

sockaddr_un address_of(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), std::min(path.size() + 1, sizeof(address.sun_path) - 1));
  return address;
}

Fd stream_socket() { return Fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)); }

}  // namespace

Fd& Fd::operator=(Fd&& other) noexcept {
  // Guarding against self-move keeps the descriptor from being closed and then released into
  // itself.
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.release();
  }
  return *this;
}

Fd::~Fd() {
  if (fd_ >= 0) close(fd_);
}

int Fd::release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

Fd bind_and_listen(const std::string& path) {
  Fd fd = stream_socket();
  if (!fd.valid()) return fd;
  sockaddr_un address = address_of(path);
  if (bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(fd.get(), 16) != 0) {
    // Resetting fd closes the socket, which may change errno; callers decide by errno, e.g.
    // EADDRINUSE, so it is restored.
    int saved = errno;
    fd = Fd();
    errno = saved;
  }
  return fd;
}

Fd connect_to(const std::string& path) {
  Fd fd = stream_socket();
  if (!fd.valid()) return fd;
  sockaddr_un address = address_of(path);
  if (connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    int saved = errno;
    fd = Fd();
    errno = saved;
  }
  return fd;
}

std::optional<uid_t> peer_uid(int fd) {
  ucred credentials{};
  socklen_t size = sizeof(credentials);
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof(credentials)) {
    return std::nullopt;
  }
  return credentials.uid;
}

ReadStep read_available(int fd, std::string& data, std::size_t limit) {
  char buffer[65536];
  while (true) {
    // Reads until the socket is drained, so fd must be non-blocking or this call waits for the
    // peer.
    ssize_t n = read(fd, buffer, sizeof(buffer));
    if (n == 0) return ReadStep::End;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK ? ReadStep::More : ReadStep::Failed;
    }
    data.append(buffer, static_cast<std::size_t>(n));
    // Checked after each chunk, so data may exceed limit by up to one buffer before Failed is
    // returned.
    if (data.size() > limit) return ReadStep::Failed;
  }
}

bool write_all(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    // MSG_NOSIGNAL: a peer that went away must not end this process with SIGPIPE.
    ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    // send may take only part of the data; the loop goes on from done until all is written or an
    // error other than EINTR occurs.
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void set_receive_timeout(int fd, std::chrono::milliseconds timeout) {
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
  // Splits milliseconds into seconds and microseconds, e.g. 2500 ms becomes 2 s and 500000 µs.
  tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
}

}  // namespace calyphon::shell::single_instance
