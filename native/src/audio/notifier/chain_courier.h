#pragma once
// Carries a chain's news from the render thread to the page. The render thread only raises flags
// in an atomic word and wakes the chain's courier thread (a futex wake: no lock, no allocation);
// the courier thread sends the events and does the chain's take-over work, then ends with the
// chain. It is started when the chain is built, on the command's thread, because starting a
// thread allocates and the render thread must not.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "shell/app.h"

namespace calyphon::audio {

class ChainCourier {
 public:
  enum Flag : std::uint32_t {
    kStarted = 1u << 0,     // the chain's first sample was pulled
    kEndingSoon = 1u << 1,  // "track-ending-soon"
    kFinished = 1u << 2,    // "track-finished"
    kDropped = 1u << 3,     // the chain is gone; the courier ends
  };

  // Starts the courier thread; `on_start` runs on it once the chain has started. Nothing when the
  // thread cannot be started (a line on standard error says so; the chain plays without events).
  static std::unique_ptr<ChainCourier> start(shell::App& app, std::function<void()> on_start);
  // Tells the courier its chain is gone; news raised before still goes out.
  ~ChainCourier();
  ChainCourier(const ChainCourier&) = delete;
  ChainCourier& operator=(const ChainCourier&) = delete;

  // Render thread.
  void raise(Flag flag) noexcept {
    mailbox_->flags.fetch_or(flag, std::memory_order_release);
    mailbox_->flags.notify_one();
  }

 private:
  struct Mailbox {
    std::atomic<std::uint32_t> flags{0};
  };
  explicit ChainCourier(std::shared_ptr<Mailbox> mailbox) : mailbox_(std::move(mailbox)) {}
  static void deliver(shell::App& app, std::function<void()> on_start, std::shared_ptr<Mailbox> mailbox);

  std::shared_ptr<Mailbox> mailbox_;
};

}  // namespace calyphon::audio
