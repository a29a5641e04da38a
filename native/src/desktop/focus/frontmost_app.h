#pragma once
// The desktop's notion of the application the user is in, as focus switching needs it: who is
// frontmost now, and activating it again later. An identifier is opaque text to the caller.

#include <string>

namespace calyphon::desktop {

class FrontmostApp {
 public:
  virtual ~FrontmostApp() = default;
  // The identifier of the frontmost application: the program's own bundle identifier when one
  // of its windows is frontmost, empty when it cannot be told. May block while it asks.
  virtual std::string identifier() = 0;
  // Asks the desktop to activate the application `identifier` names; the outcome is not known.
  virtual void activate(const std::string& identifier) = 0;
};

}  // namespace calyphon::desktop
