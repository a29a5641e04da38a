#include "desktop/focus/app_focus.h"

#include <optional>
#include <string>
#include <utility>

#include "common/product.h"
#include "desktop/focus/bring_forward.h"
#include "desktop/focus/window_focus.h"

namespace calyphon::desktop {
namespace {

void show_toast(shell::App& app, const char* message) {
  app.emit("show-toast", Json{{"message", message}, {"iconType", "shuffle"}});
}

void give_focus_back(shell::App& app, PreviousFrontmostApp& previous_app, FrontmostApp& frontmost) {
  show_toast(app, "Focus returned");
  // The cell is emptied whatever activation makes of it, and the lock is not held while the
  // desktop is asked.
  std::optional<std::string> previous = std::exchange(*previous_app.lock(), std::nullopt);
  if (previous) {
    frontmost.activate(*previous);
  } else {
    (void)app.hide();
  }
}

void come_forward(shell::App& app, PreviousFrontmostApp& previous_app, FrontmostApp& frontmost) {
  show_toast(app, "Calyphon Focused");
  std::string current = frontmost.identifier();
  // Remembering the program itself would make the next toggle "return" to the program.
  if (!current.empty() && current != kBundleIdentifier) {
    *previous_app.lock() = std::move(current);
  }
  bring_program_forward(app);
}

}  // namespace

void toggle_app_focus(shell::App& app, PreviousFrontmostApp& previous_app, FrontmostApp& frontmost) {
  if (any_window_focused(app)) {
    give_focus_back(app, previous_app, frontmost);
  } else {
    come_forward(app, previous_app, frontmost);
  }
}

}  // namespace calyphon::desktop
