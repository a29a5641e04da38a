/*
 * Sends each call a page makes to whoever answers it. A call from a page the program did not serve
 * is refused outright. A program command goes to the command handler, and a call it does not take
 * is rejected as not found. A service key must first pass the grant check, and then the service
 * named in the key gets the command part. Services are kept by name and are added through
 * add_service before calls are routed.
 */
#include "shell/call_router.h"

namespace calyphon::shell {

Status CallRouter::add_service(std::unique_ptr<Service> service) {
  std::string name(service->name());
  if (!services_.emplace(name, std::move(service)).second)
    return Error{"the service \"" + name + "\" is registered twice"};
  return Ok{};
}

void CallRouter::route(App& app, Request request, bool own_page) {
  // Pages from elsewhere get nothing from the program, not even its own commands.
  if (!own_page) {
    request.reject(request.command() + " refused: the calling page was not served by the program");
    return;
  }
  if (!is_service_key(request.command())) {
    std::string name = request.command();
    bool taken = command_handler_ && command_handler_(app, request);
    if (!taken) request.reject("command " + name + " not found");
    return;
  }

  if (Status allowed = check_call(grants_, request.command(), request.window().label(), own_page, request.body());
      !allowed) {
    request.reject(allowed.error());
    return;
  }
  // For a key like "plugin:event|emit", the service name picks the entry in the map, and the
  // command part is what the service receives.
  auto [service, command] = split_service_key(request.command());
  auto it = services_.find(service);
  if (it == services_.end()) {
    request.reject(request.command() + " is not available: the program has no " + std::string(service) + " service");
    return;
  }
  std::string command_name(command);
  it->second->handle(app, command_name, std::move(request));
}

}  // namespace calyphon::shell
