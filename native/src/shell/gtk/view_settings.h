#pragma once
// What WebKit runs for the program's pages. The pages are the program's own, served from memory,
// and use neither media elements, WebGL, history navigation nor the network: leaving those off
// keeps their machinery (GStreamer among it) out of the web process.

#include <webkit2/webkit2.h>

namespace calyphon::shell::gtk {

// Settings for a new view; the caller owns the reference.
WebKitSettings* page_view_settings();

// For the one context every window shares.
void configure_page_context(WebKitWebContext* context);

}  // namespace calyphon::shell::gtk
