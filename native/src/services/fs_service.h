#pragma once
// "fs": file-system access for the page. The program grants it with a scope that lists no
// allowed and no denied paths, and a scope allows only what it lists, so no path is in scope:
// every call is refused, and no file is ever touched on the page's behalf. The page reads and
// writes files only through the program's own commands.
//   exists, mkdir, read_dir, read_file, read_text_file, read_text_file_lines {path, ...}
//     -> rejected "forbidden path: {path}"
//   read_text_file_lines_next {rid} -> rejected: no file can have been opened for reading
//   scope-app-index, scope-app-recursive -> rejected: the scope grants nothing

#include "services/command_service.h"

namespace calyphon::services {

class FsService : public CommandService {
 public:
  FsService();
};

}  // namespace calyphon::services
