#pragma once
// "app": the program's identity. No command takes arguments.
//   name -> "CALYPHON"    version -> "0.9.3"    identifier -> "com.quillmoor.calyphon"
//   shell_version -> the version of the program's own shell layer (the program's version)
//   bundle_type -> null: the running program is not one of the packaged bundle kinds
//   register_listener, remove_listener -> rejected: there are no application-level page
//     listeners (a mobile back button and the like) on a Linux desktop

#include "services/command_service.h"
#include "shell/context.h"

namespace calyphon::services {

class AppService : public CommandService {
 public:
  explicit AppService(shell::Identity identity);
};

}  // namespace calyphon::services
