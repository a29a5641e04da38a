/*
 * Keeps a set of event names for each window label. Every method locks one mutex, so adds,
 * removals and checks from different threads never see the map half-changed.
 */
#include "shell/event_listeners.h"

namespace calyphon::shell {

void EventListeners::add(std::string_view label, std::string_view event) {
  std::lock_guard lock(mutex_);
  auto it = by_label_.find(label);
  // A label gets its set on its first add, and adding the same event twice leaves one entry.
  if (it == by_label_.end()) it = by_label_.emplace(std::string(label), std::set<std::string, std::less<>>{}).first;
  it->second.emplace(event);
}

void EventListeners::remove(std::string_view label, std::string_view event) {
  std::lock_guard lock(mutex_);
  auto it = by_label_.find(label);
  // Removing from an unknown label, or an event not listened to, does nothing. An emptied set
  // stays until forget.
  if (it == by_label_.end()) return;
  if (auto e = it->second.find(event); e != it->second.end()) it->second.erase(e);
}

void EventListeners::forget(std::string_view label) {
  std::lock_guard lock(mutex_);
  if (auto it = by_label_.find(label); it != by_label_.end()) by_label_.erase(it);
}

bool EventListeners::listens(std::string_view label, std::string_view event) const {
  std::lock_guard lock(mutex_);
  auto it = by_label_.find(label);
  return it != by_label_.end() && it->second.contains(event);
}

}  // namespace calyphon::shell
