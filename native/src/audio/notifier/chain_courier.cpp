/*
 * Starts, per chain, a detached thread that sleeps on the mailbox word and turns each newly raised
 * flag into the on-start call or a page event, stopping once the chain finished or was dropped.
 * The thread and the courier share the mailbox, so it outlives whichever goes first.
 */
#include "audio/notifier/chain_courier.h"

#include <cstdio>
#include <system_error>
#include <thread>

namespace calyphon::audio {

std::unique_ptr<ChainCourier> ChainCourier::start(shell::App& app, std::function<void()> on_start) {
  auto mailbox = std::make_shared<Mailbox>();
  try {
    // The thread holds its own copy of the mailbox pointer, so the destructor's final raise stays
    // valid after the courier is gone.
    std::thread(&ChainCourier::deliver, std::ref(app), std::move(on_start), mailbox).detach();
  } catch (const std::system_error& e) {
    std::fprintf(stderr, "[Calyphon] Could not start the track event thread: %s\n", e.what());
    return nullptr;
  }
  return std::unique_ptr<ChainCourier>(new ChainCourier(std::move(mailbox)));
}

ChainCourier::~ChainCourier() { raise(kDropped); }

void ChainCourier::deliver(shell::App& app, std::function<void()> on_start, std::shared_ptr<Mailbox> mailbox) {
  std::uint32_t handled = 0;
  for (;;) {
    const std::uint32_t flags = mailbox->flags.load(std::memory_order_acquire);
    if (flags == handled) {
      mailbox->flags.wait(handled, std::memory_order_acquire);
      continue;
    }
    // Only bits not seen before count: with handled 1 (started) and flags 5, fresh is 4 and only
    // "track-finished" is sent.
    const std::uint32_t fresh = flags & ~handled;
    handled = flags;
    if ((fresh & kStarted) && on_start) on_start();
    if (fresh & kEndingSoon) app.emit("track-ending-soon", Json(nullptr));
    if (fresh & kFinished) app.emit("track-finished", Json(nullptr));
    // Tested on all flags, after this round's events were sent.
    if (flags & (kFinished | kDropped)) return;
  }
}

}  // namespace calyphon::audio
