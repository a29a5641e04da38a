#pragma once
// "global-shortcut": system-wide shortcuts through key grabs on the X11 root window, so they
// act whatever application has the focus. Each press and release of a registered shortcut is
// sent to every window as "calyphon://global-shortcut" with {shortcut, state}, where `shortcut`
// is the text as registered and `state` is "Pressed" or "Released".
//   register {shortcuts: [..]} -> null; rejected, registering none of them, when one is not
//     understood, is registered already by this program ("... is already registered"), or another
//     program holds it ("... is held by another program")
//   unregister {shortcuts: [..]} -> null; unregister_all -> null
//   is_registered {shortcut} -> bool: registered by this program
// Without an X11 display (a Wayland session without XWayland) every command is rejected as not
// available. Grabs hold whatever the state of Caps Lock and Num Lock.

#include <map>
#include <memory>

#include "services/command_service.h"
#include "services/shortcut_accelerator.h"

namespace calyphon::services {

class GlobalShortcutService : public CommandService {
 public:
  GlobalShortcutService();
  ~GlobalShortcutService() override;

  struct Grabs;

 private:
  std::unique_ptr<Grabs> grabs_;
};

}  // namespace calyphon::services
