#pragma once
// State the program hands to the shell once, by type, so that every handler and command can reach
// it through the application. Filled while the application is built and read-only afterwards,
// which is what makes reading it from any thread safe without a lock.

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace calyphon::shell {

class ManagedState {
 public:
  // Keeps `value` as the one state of type T; false (and `value` dropped) when T is already kept.
  template <class T>
  bool manage(T value) {
    return cells_.try_emplace(typeid(T), std::make_shared<T>(std::move(value))).second;
  }

  template <class T>
  T* find() const {
    auto it = cells_.find(typeid(T));
    return it == cells_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // The state of type T. Asking for a type that was never registered is a fault of the program.
  template <class T>
  T& get() const {
    if (T* value = find<T>()) return *value;
    throw std::logic_error(std::string("no managed state of type ") + typeid(T).name());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> cells_;
};

}  // namespace calyphon::shell
