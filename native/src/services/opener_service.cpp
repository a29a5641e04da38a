/*
 * Registers the "opener" commands, which hand an allowed address to the desktop's default handler
 * through GIO, or show an existing absolute path in the file manager. open_allowed_url is shared
 * with the "shell" service: it checks the address against the URL policy and makes sure file
 * handles are spare for a GLib call before launching.
 */
#include "services/opener_service.h"

#include <gio/gio.h>

#include <filesystem>

#include "desktop/file_manager/reveal_in_file_manager.h"
#include "services/url_policy.h"
#include "shell/file_handles.h"

namespace calyphon::services {

Status open_allowed_url(const std::string& url) {
  if (!url_allowed(url)) return Error{url_refusal(url)};
  if (Status room = shell::file_handles_to_spare(shell::kGLibCallFileHandles); !room) return Error{room.error()};
  GError* error = nullptr;
  // On failure GLib fills `error`; its message is copied before g_error_free releases it.
  if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) {
    std::string text = error->message;
    g_error_free(error);
    return Error{text};
  }
  return Ok{};
}

OpenerService::OpenerService() : CommandService("opener") {
  answering("open_url", [](auto&, const ServiceArgs& a, auto&) -> Result<Json> {
    // An address is held to the bound of a path: far longer than any the page opens.
    const std::string url = a.text("url");
    if (a.optional_text("with"))
      return Error{"opening an address with a chosen program is not available on this system"};
    auto opened = open_allowed_url(url);
    if (!opened) return Error{opened.error()};
    return Json(nullptr);
  });
  answering("reveal_item_in_dir", [](auto&, const ServiceArgs& a, auto&) -> Result<Json> {
    const std::string path = a.text("path");
    std::error_code ec;
    // exists() reports failure through ec rather than throwing, so a path it cannot check counts
    // as absent.
    if (!std::filesystem::path(path).is_absolute() || !std::filesystem::exists(path, ec))
      return Error{"path does not exist: " + path};
    if (Status room = shell::file_handles_to_spare(shell::kGLibCallFileHandles); !room) return Error{room.error()};
    auto shown = desktop::reveal_in_file_manager(path);
    if (!shown) return Error{shown.error()};
    return Json(nullptr);
  });
}

}  // namespace calyphon::services
