#include "desktop/focus/bring_forward.h"

namespace calyphon::desktop {

void bring_forward(shell::Window& window) {
  (void)window.unminimize();
  (void)window.show();
  (void)window.focus();
}

}  // namespace calyphon::desktop
