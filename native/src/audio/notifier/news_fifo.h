#pragma once
// A bounded first-in first-out queue of small values that any thread may push to and one thread
// pops from, without a lock and without allocating after construction: each slot carries a
// sequence number that says whether it is free for the next push or full for the next pop (the
// classic bounded queue of sequenced slots). A push to a full queue fails at once; it never waits.

#include <array>
#include <atomic>
#include <cstddef>

namespace calyphon::audio {

template <class T, std::size_t Capacity>
class NewsFifo {
  static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "a power of two");

 public:
  NewsFifo() {
    for (std::size_t i = 0; i < Capacity; ++i) slots_[i].sequence.store(i, std::memory_order_relaxed);
  }

  bool push(const T& value) noexcept {
    std::size_t pos = push_pos_.load(std::memory_order_relaxed);
    for (;;) {
      Slot& slot = slots_[pos & (Capacity - 1)];
      const std::size_t sequence = slot.sequence.load(std::memory_order_acquire);
      const auto lag = static_cast<std::ptrdiff_t>(sequence) - static_cast<std::ptrdiff_t>(pos);
      if (lag == 0) {
        if (push_pos_.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) {
          slot.value = value;
          slot.sequence.store(pos + 1, std::memory_order_release);
          return true;
        }
      } else if (lag < 0) {
        return false;  // full: the slot still holds a value not popped yet
      } else {
        pos = push_pos_.load(std::memory_order_relaxed);
      }
    }
  }

  // The one consuming thread only.
  bool pop(T& out) noexcept {
    Slot& slot = slots_[pop_pos_ & (Capacity - 1)];
    if (slot.sequence.load(std::memory_order_acquire) != pop_pos_ + 1) return false;
    out = slot.value;
    slot.sequence.store(pop_pos_ + Capacity, std::memory_order_release);
    ++pop_pos_;
    return true;
  }

 private:
  struct Slot {
    std::atomic<std::size_t> sequence;
    T value{};
  };
  std::array<Slot, Capacity> slots_;
  alignas(64) std::atomic<std::size_t> push_pos_{0};
  alignas(64) std::size_t pop_pos_ = 0;
};

}  // namespace calyphon::audio
