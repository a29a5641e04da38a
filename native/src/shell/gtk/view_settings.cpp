#include "shell/gtk/view_settings.h"

namespace calyphon::shell::gtk {

WebKitSettings* page_view_settings() {
  // The pages are painted straight into the window, never composited on the GPU: a small window
  // of a few animated parts costs several times less CPU that way (the compositor redraws the
  // whole view for every step of any animation), the web process keeps about 60 MiB less, and
  // every look the pages use, blurs included, is drawn alike.
  return webkit_settings_new_with_settings("enable-media", FALSE, "enable-mediasource", FALSE, "enable-webaudio", FALSE,
                                           "enable-webgl", FALSE, "enable-page-cache", FALSE, "enable-dns-prefetching",
                                           FALSE, "enable-site-specific-quirks", FALSE, "hardware-acceleration-policy",
                                           WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER, nullptr);
}

void start_pages_uncomposited() {
  // No view is ever composited (see page_view_settings), and WebKit reads this before it knows any
  // view's settings: without it, every start sets up the compositing path first, which puts off
  // the first paint by about 0.2 s. A value the user set stays.
  g_setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", FALSE);
}

WebKitWebContext* new_page_context() {
  WebKitWebContext* context = webkit_web_context_new();
  // Every page file comes from memory at once: a cache would only hold second copies.
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  return context;
}

}  // namespace calyphon::shell::gtk
