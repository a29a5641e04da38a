#pragma once
// The seek channel of one playback chain: commands send positions (seconds from the track's
// start) from any thread without waiting; the chain's decoder takes them on the render thread
// without a lock. Only the latest request matters to the receiver (it drains the channel and the
// last value wins), so the channel keeps just that value in one atomic slot.

#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>

namespace calyphon::audio {

class SeekChannel {
 public:
  class Sender;
  class Receiver;
  // A new channel: one receiving end and its first sending end.
  static std::pair<Sender, Receiver> make();

 private:
  struct Slot {
    // A NaN pattern no JSON number can produce marks the slot empty.
    static constexpr std::uint64_t kEmpty = 0x7ff8dead0000beefULL;
    std::atomic<std::uint64_t> bits{kEmpty};
    std::atomic<bool> receiver_alive{true};
  };
};

class SeekChannel::Sender {
 public:
  // Hands the receiver a position; false when the receiving chain is gone.
  bool send(double seconds) const {
    if (!slot_->receiver_alive.load(std::memory_order_acquire)) return false;
    slot_->bits.store(std::bit_cast<std::uint64_t>(seconds), std::memory_order_release);
    return true;
  }
  bool receiver_alive() const { return slot_->receiver_alive.load(std::memory_order_acquire); }

 private:
  friend class SeekChannel;
  explicit Sender(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {}
  std::shared_ptr<Slot> slot_;
};

class SeekChannel::Receiver {
 public:
  Receiver(Receiver&&) noexcept = default;
  Receiver& operator=(Receiver&&) noexcept = default;
  ~Receiver() { close(); }
  // From now on sends fail: the chain has played its last sample and will take no more seeks,
  // even though it is only freed later, off the render thread. Lock-free.
  void close() {
    if (slot_) slot_->receiver_alive.store(false, std::memory_order_release);
  }
  // The latest position sent since the last call, if any. Lock-free and allocation-free.
  std::optional<double> try_take() {
    std::uint64_t bits = slot_->bits.exchange(Slot::kEmpty, std::memory_order_acq_rel);
    if (bits == Slot::kEmpty) return std::nullopt;
    return std::bit_cast<double>(bits);
  }

 private:
  friend class SeekChannel;
  explicit Receiver(std::shared_ptr<Slot> slot) : slot_(std::move(slot)) {}
  std::shared_ptr<Slot> slot_;
};

inline std::pair<SeekChannel::Sender, SeekChannel::Receiver> SeekChannel::make() {
  auto slot = std::make_shared<Slot>();
  return {Sender(slot), Receiver(slot)};
}

}  // namespace calyphon::audio
