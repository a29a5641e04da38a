#pragma once
// "webview": the web views of the program's windows. Each window holds exactly one web view,
// filling its content area and labelled like the window.
//   get_all_webviews -> [{label, windowLabel}, ..]
//   webview_position {label?} -> {x: 0, y: 0}: the view's place within its window
//   webview_size {label?} -> {width, height}, the window's inner size in logical pixels
//   internal_toggle_devtools -> rejected: the program's windows have no developer tools

#include "services/command_service.h"

namespace calyphon::services {

class WebviewService : public CommandService {
 public:
  WebviewService();
};

}  // namespace calyphon::services
