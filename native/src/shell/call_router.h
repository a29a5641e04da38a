#pragma once
// Where a page's call goes once the bridge has read it: program commands to the command handler,
// service keys through the grant check to their service. Every call is answered, by its taker or
// here with the reason it was refused.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/result.h"
#include "shell/builder.h"
#include "shell/grants.h"
#include "shell/service.h"

namespace calyphon::shell {

class CallRouter {
 public:
  CallRouter(GrantPolicy grants, CommandHandler command_handler)
      : grants_(std::move(grants)), command_handler_(std::move(command_handler)) {}

  // Fails when a service of the same name is already there.
  Status add_service(std::unique_ptr<Service> service);

  // `own_page`: the call came from a page the program served itself. Runs on the event-loop thread.
  void route(App& app, Request request, bool own_page);

 private:
  GrantPolicy grants_;
  CommandHandler command_handler_;
  std::map<std::string, std::unique_ptr<Service>, std::less<>> services_;
};

}  // namespace calyphon::shell
