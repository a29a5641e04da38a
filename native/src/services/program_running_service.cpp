/*
 * Registers the "shell" service's one command, open. It refuses a `with` program and passes `path`
 * to open_allowed_url, so the opener's address policy and file-handle check apply.
 */
#include "services/program_running_service.h"

#include "services/opener_service.h"

namespace calyphon::services {

ProgramRunningService::ProgramRunningService() : CommandService("shell") {
  answering("open", [](auto&, const ServiceArgs& a, auto&) -> Result<Json> {
    const std::string path = a.text("path");
    if (a.optional_text("with"))
      return Error{"opening an address with a chosen program is not available on this system"};
    auto opened = open_allowed_url(path);
    if (!opened) return Error{opened.error()};
    return Json(nullptr);
  });
}

}  // namespace calyphon::services
