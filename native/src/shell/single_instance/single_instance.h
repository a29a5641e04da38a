#pragma once
// One running instance per user. The first launch owns a Unix-domain socket in the user's
// private runtime folder; a later launch connects to it, hands over its arguments and working
// folder, and ends. Only processes of the same user are listened to, in either direction, and a
// socket file left behind by a crashed run is recognised (nobody answers on it) and replaced.
//
//   auto claim = single_instance::claim({args, cwd});
//   if (claim.handed_over) std::exit(0);
//   ... build the application ...
//   if (claim.listener) claim.listener->serve([&app](single_instance::Launch launch) { ... });

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "shell/single_instance/launch_message.h"
#include "shell/single_instance/unix_socket.h"

namespace calyphon::shell::single_instance {

// The running instance's end of the socket.
class Listener {
 public:
  Listener(Fd socket, std::string path);
  ~Listener();  // stops listening and removes the socket file
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  // From now on accepts launches on a thread of its own and calls `on_launch` there with each
  // one that came from this user in a whole, well-formed message; anything else is dropped.
  // Connections are served side by side, and each must deliver its whole message within a
  // deadline, so a slow or silent peer holds up nobody else. Launches that arrived before this
  // call wait in the socket's queue. Call it once.
  void serve(std::function<void(Launch)> on_launch);

 private:
  void serve_loop();

  Fd socket_;
  Fd wake_;  // written to by the destructor to end the loop
  std::string path_;
  std::function<void(Launch)> on_launch_;
  std::thread thread_;
};

struct Claim {
  // Another instance took the launch: this process should end with exit code 0.
  bool handed_over = false;
  // This process is the instance. Null when handed over, or when one instance per user cannot
  // be enforced here (then `problem` says why and the program runs on its own).
  std::unique_ptr<Listener> listener;
  std::string problem;
};

// Hands `launch` to a running instance of this user, or becomes that instance.
Claim claim(const Launch& launch);

}  // namespace calyphon::shell::single_instance
