/*
 * Answers the page's "webview" commands: each request finds its window from the optional label, or
 * the calling window when none is given, and reads the answer from that window.
 */
#include "services/webview_service.h"

namespace calyphon::services {
namespace {

Result<std::shared_ptr<shell::Window>> target(shell::App& app, const ServiceArgs& a, shell::Request& r) {
  auto label = a.optional_text("label");
  if (!label) return r.window_handle();
  if (auto w = app.window(*label)) return w;
  return Error{"webview not found: " + *label};
}

}  // namespace

WebviewService::WebviewService() : CommandService("webview") {
  answering("get_all_webviews", [](shell::App& app, auto&, auto&) -> Result<Json> {
    Json views = Json::array();
    // Each window holds one view labelled like itself, so both fields carry the window's label.
    for (const auto& w : app.windows()) views.push_back({{"label", w->label()}, {"windowLabel", w->label()}});
    return views;
  });
  answering("webview_position", [](shell::App& app, const ServiceArgs& a, shell::Request& r) -> Result<Json> {
    auto w = target(app, a, r);
    if (!w) return Error{w.error()};
    // The view fills its window's content area, so its place is always the origin; the lookup
    // still runs so that an unknown label is rejected.
    return Json{{"x", 0}, {"y", 0}};
  });
  answering("webview_size", [](shell::App& app, const ServiceArgs& a, shell::Request& r) -> Result<Json> {
    auto w = target(app, a, r);
    if (!w) return Error{w.error()};
    auto size = w.value()->inner_size();
    if (!size) return Error{size.error()};
    return Json{{"width", size.value().width}, {"height", size.value().height}};
  });
  answering("internal_toggle_devtools",
            [](auto&, auto&, auto&) -> Result<Json> { return Error{"the program's windows have no developer tools"}; });
}

}  // namespace calyphon::services
