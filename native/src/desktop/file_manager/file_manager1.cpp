/*
 * Talks to the session bus in two ways: synchronous questions to the bus daemon decide whether a
 * FileManager1 service exists, and an asynchronous ShowItems call asks that service to select a
 * file. show_item moves the call's failure handler to the heap, and on_show_items_done takes it
 * back and frees it.
 */
#include "desktop/file_manager/file_manager1.h"

#include <memory>
#include <string_view>

namespace calyphon::desktop {
namespace {

constexpr const char* kName = "org.freedesktop.FileManager1";
constexpr int kTimeoutMs = 25000;

// A call to the bus daemon; null when it failed.
GVariant* ask_bus(GDBusConnection* bus, const char* method, GVariant* parameters, const char* reply_type) {
  // GDBus checks the reply type, so a non-null reply has the requested shape; -1 is the default
  // timeout.
  return g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     method, parameters, G_VARIANT_TYPE(reply_type), G_DBUS_CALL_FLAGS_NONE, -1,
                                     nullptr, nullptr);
}

bool has_owner(GDBusConnection* bus) {
  GVariant* reply = ask_bus(bus, "NameHasOwner", g_variant_new("(s)", kName), "(b)");
  if (reply == nullptr) return false;
  gboolean owned = FALSE;
  g_variant_get(reply, "(b)", &owned);
  g_variant_unref(reply);
  return owned;
}

bool activatable(GDBusConnection* bus) {
  GVariant* reply = ask_bus(bus, "ListActivatableNames", nullptr, "(as)");
  if (reply == nullptr) return false;
  bool found = false;
  GVariantIter* names = nullptr;
  const gchar* name = nullptr;
  g_variant_get(reply, "(as)", &names);
  while (!found && g_variant_iter_next(names, "&s", &name)) found = std::string_view(name) == kName;
  g_variant_iter_free(names);
  g_variant_unref(reply);
  return found;
}

using FailureHandler = std::function<void(const std::string&)>;

void on_show_items_done(GObject* source, GAsyncResult* result, gpointer data) {
  // Taking ownership first frees the handler on the success path too.
  std::unique_ptr<FailureHandler> on_failure(static_cast<FailureHandler*>(data));
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (reply != nullptr) {
    g_variant_unref(reply);
    return;
  }
  // The message is copied before the error is freed; the handler runs only on failure, including a
  // timeout after kTimeoutMs.
  std::string text = error->message;
  g_error_free(error);
  (*on_failure)(text);
}

}  // namespace

bool file_manager_available(GDBusConnection* bus) { return has_owner(bus) || activatable(bus); }

void show_item(GDBusConnection* bus, const std::string& uri, FailureHandler on_failure) {
  const gchar* uris[] = {uri.c_str(), nullptr};
  g_dbus_connection_call(bus, kName, "/org/freedesktop/FileManager1", kName, "ShowItems",
                         g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr,
                         on_show_items_done, new FailureHandler(std::move(on_failure)));
}

}  // namespace calyphon::desktop
