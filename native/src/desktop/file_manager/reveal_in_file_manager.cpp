#include "desktop/file_manager/reveal_in_file_manager.h"

#include <gio/gio.h>

#include "desktop/file_manager/file_manager1.h"
#include "desktop/program_launch.h"
#include "desktop/session_bus.h"

namespace calyphon::desktop {
namespace {

// The file:// URI of an absolute local path, every byte that needs it escaped.
std::string file_uri(const std::string& path) {
  GFile* file = g_file_new_for_path(path.c_str());
  gchar* uri = g_file_get_uri(file);
  std::string text = uri;
  g_free(uri);
  g_object_unref(file);
  return text;
}

// xdg-open is given a URI, never the path itself: a path could read as an option or an address.
Status open_folder_of(const std::string& path) {
  gchar* folder = g_path_get_dirname(path.c_str());
  Status started = start_program({"xdg-open", file_uri(folder)});
  g_free(folder);
  return started;
}

}  // namespace

Status reveal_in_file_manager(const std::string& path) {
  if (!path.starts_with('/'))
    return Error{"Cannot reveal \"" + path + "\": only a local file given by its absolute path can be shown"};
  GDBusConnection* bus = session_bus();
  if (bus == nullptr || !file_manager_available(bus)) {
    if (bus != nullptr) g_object_unref(bus);
    return open_folder_of(path);
  }
  show_item(bus, file_uri(path), [path](const std::string&) { (void)open_folder_of(path); });
  g_object_unref(bus);
  return Ok{};
}

}  // namespace calyphon::desktop
