#include "shell/gtk/view_settings.h"

namespace calyphon::shell::gtk {

WebKitSettings* page_view_settings() {
  return webkit_settings_new_with_settings("enable-media", FALSE, "enable-mediasource", FALSE, "enable-webaudio", FALSE,
                                           "enable-webgl", FALSE, "enable-page-cache", FALSE, "enable-dns-prefetching",
                                           FALSE, "enable-site-specific-quirks", FALSE, nullptr);
}

void configure_page_context(WebKitWebContext* context) {
  // Every page file comes from memory at once: a cache would only hold second copies.
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
}

}  // namespace calyphon::shell::gtk
