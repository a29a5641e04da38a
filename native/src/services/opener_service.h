#pragma once
// "opener": hands addresses and files to the desktop.
//   open_url {url, with?} -> null once the desktop took the address. Only "mailto:", "tel:",
//     "http://" and "https://" addresses; `with` (a chosen program) is not offered here.
//   reveal_item_in_dir {path} -> null; shows the file selected in the file manager. The path
//     must be absolute and exist.

#include "services/command_service.h"

namespace calyphon::services {

class OpenerService : public CommandService {
 public:
  OpenerService();
};

// Opens an allowed address with the desktop's default handler for its scheme.
Status open_allowed_url(const std::string& url);

}  // namespace calyphon::services
