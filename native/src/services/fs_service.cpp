#include "services/fs_service.h"

#include "shell/quoted_input.h"

namespace calyphon::services {

FsService::FsService() : CommandService("fs") {
  for (const char* command : {"exists", "mkdir", "read_dir", "read_file", "read_text_file", "read_text_file_lines"}) {
    answering(command, [](auto&, const ServiceArgs& a, auto&) -> Result<Json> {
      // A path that is not even text is refused the same way, with what the page sent; a text
      // is held to the bounds of every path first.
      const Json& path = a.value("path");
      if (!path.is_string()) return Error{"forbidden path: " + shell::quoted_json(path)};
      return Error{"forbidden path: " + a.text("path")};
    });
  }
  answering("read_text_file_lines_next", [](auto&, auto&, auto&) -> Result<Json> {
    return Error{"no file is open for reading: the file-system scope allows no path"};
  });
  for (const char* command : {"scope-app-index", "scope-app-recursive"}) {
    answering(command,
              [](auto&, auto&, auto&) -> Result<Json> { return Error{"the file-system scope allows no path"}; });
  }
}

}  // namespace calyphon::services
