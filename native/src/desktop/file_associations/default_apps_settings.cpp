/*
 * Finds the first installed program from a fixed list of desktop settings tools and starts it,
 * without waiting, on its default-applications page.
 */
#include "desktop/file_associations/default_apps_settings.h"

#include <glib.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log.h"

namespace calyphon::desktop {
namespace {

// Each desktop's default-applications page, as a program and its arguments.
const std::vector<std::vector<const char*>> kSettingsPrograms = {
    {"gnome-control-center", "default-apps"}, {"systemsettings", "kcm_componentchooser"},
    {"kcmshell5", "componentchooser"},        {"xfce4-mime-settings"},
    {"cinnamon-settings", "default"},         {"mate-default-applications-properties"},
    {"lxqt-config-file-associations"},
};

}  // namespace

void open_default_apps_settings() {
  for (const auto& command : kSettingsPrograms) {
    // The full path found here becomes argv[0], since the spawn below does not search PATH; the
    // unique_ptr frees it with g_free on every return.
    std::unique_ptr<char, decltype(&g_free)> program(g_find_program_in_path(command.front()), &g_free);
    if (!program) continue;
    std::vector<char*> argv{program.get()};
    // The const_cast only fits the gchar** parameter of g_spawn_async.
    for (std::size_t i = 1; i < command.size(); ++i) argv.push_back(const_cast<char*>(command[i]));
    argv.push_back(nullptr);
    GError* error = nullptr;
    if (g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error)) return;
    log_line(LogModule::program, LogLevel::error, "cannot open the default applications settings: %s", error->message);
    g_error_free(error);
    // A program that was found but failed to start ends the search; later candidates are not
    // tried.
    return;
  }
  log_line(LogModule::program, LogLevel::error,
           "cannot open the default applications settings: no default-applications settings program is installed "
           "(looked for gnome-control-center, systemsettings, kcmshell5, xfce4-mime-settings, cinnamon-settings, "
           "mate-default-applications-properties, lxqt-config-file-associations)");
}

}  // namespace calyphon::desktop
