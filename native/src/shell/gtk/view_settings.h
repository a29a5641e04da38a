#pragma once
// What WebKit runs for the program's pages. The pages are the program's own, served from memory,
// and use neither media elements, WebGL, history navigation nor the network: with those off,
// WebKit never sets up their machinery for a page.

#include <webkit2/webkit2.h>

namespace calyphon::shell::gtk {

// Settings for a new view; the caller owns the reference.
WebKitSettings* page_view_settings();

// Has the page processes start without setting up compositing: they read it from the environment
// they inherit. Called while the process has one thread, since the environment is not safe to
// change beside others.
void start_pages_uncomposited();

// The one context every window shares, set up for the program's pages.
WebKitWebContext* new_page_context();

}  // namespace calyphon::shell::gtk
