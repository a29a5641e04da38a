#pragma once
// Floating-point cells shared without a lock: the value is kept as its bit pattern in an atomic
// integer of the same width, so readers on the render thread never wait.

#include <atomic>
#include <bit>
#include <cstdint>

namespace calyphon {

template <class F, class Bits>
class AtomicFloat {
  static_assert(sizeof(F) == sizeof(Bits));

 public:
  explicit AtomicFloat(F initial = F{}) : bits_(std::bit_cast<Bits>(initial)) {}
  F load(std::memory_order order = std::memory_order_relaxed) const { return std::bit_cast<F>(bits_.load(order)); }
  void store(F value, std::memory_order order = std::memory_order_relaxed) {
    bits_.store(std::bit_cast<Bits>(value), order);
  }

 private:
  std::atomic<Bits> bits_;
  static_assert(std::atomic<Bits>::is_always_lock_free);
};

using AtomicF32 = AtomicFloat<float, std::uint32_t>;
using AtomicF64 = AtomicFloat<double, std::uint64_t>;

}  // namespace calyphon
