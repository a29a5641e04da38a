#pragma once
// "shell": running programs, granted to the page only for opening addresses.
//   open {path, with?} -> null once the desktop took the address. `path` must be a "mailto:",
//     "tel:", "http://" or "https://" address, as for the opener; `with` is not offered here.
// No program is ever started from a text of the page: the desktop's default handler of the
// address's scheme opens it.

#include "services/command_service.h"

namespace calyphon::services {

class ProgramRunningService : public CommandService {
 public:
  ProgramRunningService();
};

}  // namespace calyphon::services
