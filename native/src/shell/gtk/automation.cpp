/*
 * Lets WebDriver sessions attach when asked: automation_requested checks the environment variable
 * and the flag. allow_automation turns automation on for the context. For each session started, it
 * gives the driver the program's name and version and answers the session's requests for a view
 * with the main-view callback. One Session record, shared by both callbacks, carries those three.
 */
#include "shell/gtk/automation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace calyphon::shell::gtk {
namespace {

struct Session {
  std::string name, version;
  std::function<WebKitWebView*()> main_view;
};

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer data) {
  return static_cast<Session*>(data)->main_view();
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  auto* s = static_cast<Session*>(data);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, s->name.c_str());
  unsigned major = 0, minor = 0, micro = 0;
  // The version is read as up to three dotted numbers: "2.5" sets 2.5.0, and a text that starts
  // with no number sets no version.
  if (std::sscanf(s->version.c_str(), "%u.%u.%u", &major, &minor, &micro) >= 1)
    webkit_application_info_set_version(info, static_cast<guint64>(major), static_cast<guint64>(minor),
                                        static_cast<guint64>(micro));
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // The same Session is the data of every session's handler, so it must outlive them all.
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), data);
}

}  // namespace

bool automation_requested(const std::vector<std::string>& args) {
  const char* env = std::getenv("CALYPHON_AUTOMATION");
  // Only the exact value "1" turns automation on; any other value falls back to looking for the
  // flag.
  if (env != nullptr && std::string_view(env) == "1") return true;
  return std::find(args.begin(), args.end(), kAutomationFlag) != args.end();
}

void allow_automation(WebKitWebContext* context, const std::string& name, const std::string& version,
                      std::function<WebKitWebView*()> main_view) {
  // Lives as long as the context, which is the whole run.
  auto* session = new Session{name, version, std::move(main_view)};
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), session);
}

}  // namespace calyphon::shell::gtk
