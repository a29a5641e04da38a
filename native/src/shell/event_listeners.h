#pragma once
// Which events the page in each window listens to, as its bridge module reported them through
// "plugin:event|listen" and "unlisten". It lets the native side tell whether a page is ready for
// an event, and spares a page the engine's periodic reports it does not listen to. A window's
// entries go when its page reloads or the window closes.

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace calyphon::shell {

class EventListeners {
 public:
  void add(std::string_view label, std::string_view event);
  void remove(std::string_view label, std::string_view event);
  void forget(std::string_view label);
  bool listens(std::string_view label, std::string_view event) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::set<std::string, std::less<>>, std::less<>> by_label_;
};

}  // namespace calyphon::shell
