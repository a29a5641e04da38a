/*
 * Builds the bootstrap script that gives each page its event table.
 */
#include "shell/gtk/page_script.h"

#include "shell/bridge_message.h"

namespace calyphon::shell::gtk {

std::string page_script(std::string_view label) {
  // The label goes in as JSON text, so quotes in it cannot break the script. deliver walks a copy
  // of the listener set, so a listener that removes itself leaves the loop intact.
  return "(() => {\n"
         "  if (window.__calyphon) return;\n"
         "  const listeners = new Map();\n"
         "  const deliver = (event, payload) => {\n"
         "    const fns = listeners.get(event);\n"
         "    if (!fns) return;\n"
         "    for (const fn of [...fns]) {\n"
         "      try { fn({ event, payload }); } catch (e) { console.error(e); }\n"
         "    }\n"
         "  };\n"
         "  Object.defineProperty(window, '__calyphon', {\n"
         "    value: Object.freeze({ label: " +
         to_json_text(Json(std::string(label))) +
         ", listeners, deliver }),\n"
         "  });\n"
         "})();\n";
}

const char kDeliveryFunction[] = "window.__calyphon && window.__calyphon.deliver(event, JSON.parse(payload));";

}  // namespace calyphon::shell::gtk
