#include "desktop/program_launch.h"

#include <glib.h>

namespace calyphon::desktop {

Status start_program(const std::vector<std::string>& argv) {
  if (argv.empty()) return Error{"no program to start"};
  std::vector<gchar*> args;
  args.reserve(argv.size() + 1);
  for (const auto& arg : argv) args.push_back(const_cast<gchar*>(arg.c_str()));
  args.push_back(nullptr);

  GError* error = nullptr;
  // Without G_SPAWN_DO_NOT_REAP_CHILD GLib starts the program through an intermediate process
  // that exits at once, so the program is adopted and reaped by init.
  const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDIN_FROM_DEV_NULL);
  if (!g_spawn_async(nullptr, args.data(), nullptr, flags, nullptr, nullptr, nullptr, &error)) {
    Error failure{error->message};
    g_error_free(error);
    return failure;
  }
  return Ok{};
}

}  // namespace calyphon::desktop
