#pragma once
// The program's commands by name. Each entry reads its arguments from the call in its declared
// order and runs its body; the dispatcher decides where (inline or as a task) and answers.

#include <span>
#include <string_view>

#include "app/command_call.h"
#include "common/result.h"
#include "shell/json.h"

namespace calyphon::app {

enum class Run { Sync, Async };

struct CommandEntry {
  std::string_view name;
  Run run;
  Result<Json> (*body)(CommandCall&);
};

std::span<const CommandEntry> command_table();

// A body's answer for a command without a value: null on success, else the failure text.
inline Result<Json> answer(const Status& status) {
  if (status.ok()) return Json(nullptr);
  return Error{status.error()};
}

}  // namespace calyphon::app
