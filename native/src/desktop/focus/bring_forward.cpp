/*
 * Brings a single window, or the whole program, to the front.
 */
#include "desktop/focus/bring_forward.h"

namespace calyphon::desktop {

void bring_forward(shell::Window& window) {
  (void)window.unminimize();
  (void)window.show();
  (void)window.focus();
}

void bring_program_forward(shell::App& app) {
  (void)app.show();
  // A missing "main" window still leaves the program shown.
  if (auto main = app.window("main")) bring_forward(*main);
}

}  // namespace calyphon::desktop
