#include "shell/single_instance/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "shell/single_instance/socket_location.h"

namespace calyphon::shell::single_instance {
namespace {

using namespace std::chrono_literals;

constexpr char kAck = 'K';
// How long the running instance gives a connected peer for its whole message.
constexpr auto kMessageDeadline = 2s;
// Connections read at once; beyond it the oldest is dropped, which bounds the descriptors and
// the memory that peers can hold.
constexpr std::size_t kMaxIncoming = 32;
// How long a second launch waits for the running instance to confirm. The instance may still be
// starting: launches wait in the socket's queue until it serves them.
constexpr auto kAckTimeout = 15s;

bool same_user(int fd) {
  auto uid = peer_uid(fd);
  return uid && *uid == geteuid();
}

// A socket file nobody answers on, left by a run that ended without removing it. Only a socket
// of this user is removed; anything else at the path is left alone.
bool remove_stale_socket(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT;
  if (!S_ISSOCK(info.st_mode) || info.st_uid != geteuid()) return false;
  return unlink(path.c_str()) == 0 || errno == ENOENT;
}

// Sends the launch and waits for the instance to confirm it. A confirmation that never comes
// still means a live instance holds the socket, so the caller ends either way.
void hand_over(int fd, const std::string& message) {
  if (!write_all(fd, message)) return;
  shutdown(fd, SHUT_WR);
  set_receive_timeout(fd, kAckTimeout);
  char ack = 0;
  (void)!read(fd, &ack, 1);
}

}  // namespace

Listener::Listener(Fd socket, std::string path)
    : socket_(std::move(socket)), wake_(eventfd(0, EFD_CLOEXEC)), path_(std::move(path)) {}

Listener::~Listener() {
  std::uint64_t one = 1;
  (void)!write(wake_.get(), &one, sizeof(one));
  if (thread_.joinable()) thread_.join();
  unlink(path_.c_str());
}

void Listener::serve(std::function<void(Launch)> on_launch) {
  on_launch_ = std::move(on_launch);
  fcntl(socket_.get(), F_SETFL, fcntl(socket_.get(), F_GETFL) | O_NONBLOCK);
  thread_ = std::thread([this] { serve_loop(); });
}

namespace {

// A connection whose message is still coming in.
struct Incoming {
  Fd fd;
  std::string message;
  std::chrono::steady_clock::time_point deadline;
};

int milliseconds_until(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<std::int64_t>(left.count(), 0));
}

}  // namespace

void Listener::serve_loop() {
  std::vector<Incoming> incoming;
  std::vector<pollfd> polled;
  while (true) {
    polled.assign({{wake_.get(), POLLIN, 0}, {socket_.get(), POLLIN, 0}});
    int timeout = -1;
    for (const Incoming& each : incoming) {
      polled.push_back({each.fd.get(), POLLIN, 0});
      int left = milliseconds_until(each.deadline);
      timeout = timeout < 0 ? left : std::min(timeout, left);
    }
    if (poll(polled.data(), polled.size(), timeout) < 0 && errno != EINTR) return;
    if (polled[0].revents != 0) return;

    // What arrived; a connection leaves the list once its message is whole, broken or late.
    const auto now = std::chrono::steady_clock::now();
    std::vector<Incoming> still;
    for (std::size_t i = 0; i < incoming.size(); ++i) {
      Incoming& each = incoming[i];
      ReadStep step =
          polled[i + 2].revents != 0 ? read_available(each.fd.get(), each.message, kMaxLaunchMessage) : ReadStep::More;
      if (step == ReadStep::End) {
        if (auto launch = decode_launch(each.message)) {
          (void)write_all(each.fd.get(), std::string(1, kAck));
          on_launch_(std::move(*launch));
        }
      } else if (step == ReadStep::More && each.deadline > now) {
        still.push_back(std::move(each));
      }
    }
    incoming = std::move(still);

    if (polled[1].revents != 0) {
      while (true) {
        int fd = accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
          if (errno == EINTR || errno == ECONNABORTED) continue;
          break;  // none left, or no descriptor to spare until a connection ends
        }
        Fd connection(fd);
        if (!same_user(fd)) continue;
        // The oldest gives way: a real launch writes its message at once, so it is read long
        // before newer connections could push it out.
        if (incoming.size() >= kMaxIncoming) incoming.erase(incoming.begin());
        incoming.push_back({std::move(connection), {}, now + kMessageDeadline});
      }
    }
  }
}

Claim claim(const Launch& launch) {
  Claim result;
  auto path = instance_socket_path();
  if (!path) {
    result.problem = path.error();
    return result;
  }
  auto message = encode_launch(launch);
  // A few rounds: another launch may bind, or a stale file vanish, between two steps.
  for (int attempt = 0; attempt < 3; ++attempt) {
    Fd bound = bind_and_listen(path.value());
    if (bound.valid()) {
      // The folder is private, so nobody could reach the socket before it is narrowed here.
      chmod(path.value().c_str(), 0600);
      result.listener = std::make_unique<Listener>(std::move(bound), path.value());
      return result;
    }
    if (errno != EADDRINUSE) {
      result.problem = "cannot listen on " + path.value() + ": " + std::strerror(errno);
      return result;
    }
    Fd peer = connect_to(path.value());
    if (peer.valid()) {
      if (!same_user(peer.get())) {
        result.problem = path.value() + " is held by another user";
        return result;
      }
      if (message) hand_over(peer.get(), *message);
      result.handed_over = true;
      return result;
    }
    if (errno == ECONNREFUSED && !remove_stale_socket(path.value())) {
      result.problem = path.value() + " is not a socket of this user";
      return result;
    }
  }
  result.problem = "cannot claim " + path.value();
  return result;
}

}  // namespace calyphon::shell::single_instance
