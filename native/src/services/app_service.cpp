#include "services/app_service.h"

namespace calyphon::services {

AppService::AppService(shell::Identity identity) : CommandService("app") {
  const auto id = std::make_shared<const shell::Identity>(std::move(identity));
  answering("name", [id](auto&, auto&, auto&) -> Result<Json> { return Json(id->product_name); });
  answering("version", [id](auto&, auto&, auto&) -> Result<Json> { return Json(id->version); });
  answering("shell_version", [id](auto&, auto&, auto&) -> Result<Json> { return Json(id->version); });
  answering("identifier", [id](auto&, auto&, auto&) -> Result<Json> { return Json(id->identifier); });
  answering("bundle_type", [](auto&, auto&, auto&) -> Result<Json> { return Json(nullptr); });
  for (const char* command : {"register_listener", "remove_listener"})
    answering(command, [command](auto&, auto&, auto&) -> Result<Json> { return not_available("app", command); });
}

}  // namespace calyphon::services
