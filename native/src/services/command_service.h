#pragma once
// A service answering a fixed set of commands by name. Most commands answer at once from a
// `Result<Json>`; a command that answers later (a dialog) moves the request out once its
// arguments are read, so an argument error is still rejected with its own text. Argument
// errors and unknown commands are rejected here, so a command body only sees calls it can serve.
// Arguments are read with the shell's reader, as the program's commands read theirs; its texts
// name the call "<service>|<command>".

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "common/result.h"
#include "shell/arguments.h"
#include "shell/service.h"

namespace calyphon::services {

using ServiceArgs = shell::Arguments;

class CommandService : public shell::Service {
 public:
  using Answering = std::function<Result<Json>(shell::App&, const ServiceArgs&, shell::Request&)>;
  using Deferred = std::function<void(shell::App&, const ServiceArgs&, shell::Request&)>;

  explicit CommandService(std::string name) : name_(std::move(name)) {}
  std::string_view name() const override { return name_; }
  void handle(shell::App& app, std::string_view command, shell::Request request) override;

 protected:
  void answering(std::string command, Answering body) { answering_.emplace(std::move(command), std::move(body)); }
  void deferred(std::string command, Deferred body) { deferred_.emplace(std::move(command), std::move(body)); }

 private:
  std::string name_;
  std::map<std::string, Answering, std::less<>> answering_;
  std::map<std::string, Deferred, std::less<>> deferred_;
};

// The rejection of a granted command that this system cannot carry out.
Error not_available(std::string_view service, std::string_view command);

}  // namespace calyphon::services
