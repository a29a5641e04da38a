#include "services/command_service.h"

namespace calyphon::services {

void CommandService::handle(shell::App& app, std::string_view command, shell::Request request) {
  try {
    ServiceArgs args(name_ + "|" + std::string(command), request.body());
    if (auto it = answering_.find(command); it != answering_.end()) {
      auto answer = it->second(app, args, request);
      if (answer.ok())
        request.resolve(std::move(answer).value());
      else
        request.reject(answer.error());
      return;
    }
    if (auto it = deferred_.find(command); it != deferred_.end()) {
      it->second(app, args, request);
      return;
    }
    request.reject("command " + name_ + "|" + std::string(command) + " not found");
  } catch (const shell::InvalidArgument& e) {
    request.reject(e.what());
  }
}

Error not_available(std::string_view service, std::string_view command) {
  return Error{std::string(service) + "|" + std::string(command) + " is not available on this system"};
}

}  // namespace calyphon::services
