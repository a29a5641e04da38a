// The table of the program's commands: one readable list, grouped by the subsystem that owns each.
// Every entry reads the values the shell supplies first, then the JSON keys, one statement each,
// so the order of the reads is the order written here.

#include "app/command_table.h"

#include <vector>

namespace calyphon::app {
namespace {

const std::vector<CommandEntry> kCommands = {
    // Playback and equaliser

    // Media library

    // Desktop integration

    // Secondary windows
};

}  // namespace

std::span<const CommandEntry> command_table() { return kCommands; }

}  // namespace calyphon::app
