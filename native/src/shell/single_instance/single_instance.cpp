#include "shell/single_instance/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "shell/single_instance/socket_location.h"

namespace calyphon::shell::single_instance {
namespace {

using namespace std::chrono_literals;

constexpr char kAck = 'K';
// How long the running instance waits for a connected peer's message: a peer that stalls must
// not hold up the launches queued behind it.
constexpr auto kMessageTimeout = 2s;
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

Listener::Listener(Fd socket, std::string path) : socket_(std::move(socket)), path_(std::move(path)) {}

Listener::~Listener() {
  // Wakes the blocking accept; the loop then ends.
  shutdown(socket_.get(), SHUT_RDWR);
  if (thread_.joinable()) thread_.join();
  unlink(path_.c_str());
}

void Listener::serve(std::function<void(Launch)> on_launch) {
  on_launch_ = std::move(on_launch);
  thread_ = std::thread([this] { accept_loop(); });
}

void Listener::accept_loop() {
  while (true) {
    int fd = accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
      take(Fd(fd));
    } else if (errno != EINTR && errno != ECONNABORTED && errno != EMFILE && errno != ENFILE) {
      return;  // the socket was shut down
    }
  }
}

void Listener::take(Fd connection) {
  if (!same_user(connection.get())) return;
  set_receive_timeout(connection.get(), kMessageTimeout);
  auto message = read_all(connection.get(), kMaxLaunchMessage);
  if (!message) return;
  auto launch = decode_launch(*message);
  if (!launch) return;
  (void)write_all(connection.get(), std::string(1, kAck));
  on_launch_(std::move(*launch));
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
