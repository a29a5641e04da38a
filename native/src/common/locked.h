#pragma once
// A value behind a lock of its own. Access goes through `lock()`, which returns a guard that
// dereferences to the value, so the value cannot be touched without holding the lock.

#include <mutex>
#include <utility>

namespace calyphon {

template <class T>
class Locked {
 public:
  class Guard {
   public:
    explicit Guard(Locked& owner) : lock_(owner.mutex_), value_(owner.value_) {}
    T& operator*() { return value_; }
    T* operator->() { return &value_; }

   private:
    std::unique_lock<std::mutex> lock_;
    T& value_;
  };

  Locked() = default;
  explicit Locked(T value) : value_(std::move(value)) {}
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

  Guard lock() { return Guard(*this); }

 private:
  std::mutex mutex_;
  T value_{};
};

}  // namespace calyphon
