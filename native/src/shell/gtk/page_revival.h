#pragma once
// A window's page outlives its web process. When WebKit's web process for the view ends (killed
// from outside, by the out-of-memory killer, or a crash in WebKit), the view would stay frozen on
// its last frame: the page is loaded again instead, and its start-up brings back the playlist, the
// current track and the engine's state while playback goes on. A page that keeps dying right
// after loading is given up (RevivalPolicy), with a line on standard error and a plain message.

#include <webkit2/webkit2.h>

#include <string>

namespace calyphon::shell::gtk {

void revive_page_when_its_process_dies(WebKitWebView* view, std::string label);

}  // namespace calyphon::shell::gtk
