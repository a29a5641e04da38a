#pragma once
// A shell service the page may call as "plugin:<name>|<command>". The bridge checks the grant
// table before a call gets here, so a service only ever sees calls it is allowed to answer.

#include <string_view>

#include "shell/app.h"
#include "shell/request.h"

namespace calyphon::shell {

class Service {
 public:
  virtual ~Service() = default;
  // The service part of the command key, e.g. "dialog" for "plugin:dialog|open".
  virtual std::string_view name() const = 0;
  // Called on the event-loop thread. Answers `request` now or later, from any thread; a command
  // the service does not know is rejected with a clear text.
  virtual void handle(App& app, std::string_view command, Request request) = 0;
};

}  // namespace calyphon::shell
