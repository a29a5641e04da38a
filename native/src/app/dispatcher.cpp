#include "app/dispatcher.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "app/command_table.h"

namespace calyphon::app {
namespace {

const CommandEntry* find_command(std::span<const CommandEntry> table, const std::string& name) {
  auto it = std::find_if(table.begin(), table.end(), [&](const CommandEntry& e) { return e.name == name; });
  return it == table.end() ? nullptr : &*it;
}

void run_command(const CommandEntry& entry, shell::App& app, AudioState& state, shell::Request& request) {
  try {
    CommandCall call(app, state, request);
    Result<Json> result = entry.body(call);
    if (result) {
      request.resolve(std::move(result).value());
    } else {
      request.reject(result.error());
    }
  } catch (const std::exception& e) {
    // An invalid argument, or a fault inside a body: either way the call fails and the program
    // keeps running.
    request.reject(e.what());
  }
}

}  // namespace

bool dispatch_command(shell::App& app, AudioState& state, shell::Request& request) {
  return dispatch_from(command_table(), app, state, request);
}

bool dispatch_from(std::span<const CommandEntry> table, shell::App& app, AudioState& state, shell::Request& request) {
  const CommandEntry* entry = find_command(table, request.command());
  if (entry == nullptr) return false;
  if (entry->run == Run::Sync) {
    run_command(*entry, app, state, request);
    return true;
  }
  // The task owns the request from here on; the shell's runtime wants a copyable callable.
  auto owned = std::make_shared<shell::Request>(std::move(request));
  app.spawn([entry, &app, state, owned]() mutable { run_command(*entry, app, state, *owned); });
  return true;
}

}  // namespace calyphon::app
