/*
 * Runs the engine's one delivery thread, which drains the shared post's queue item by item, writes
 * how many pushes were lost, and sleeps on the push counter. Chains enroll for an id whose
 * take-over waits in a mutex-guarded map; a Started item runs it, and destroying a chain that
 * never started removes it.
 */
#include "audio/notifier/event_courier.h"

#include <string>
#include <system_error>

#include "common/log.h"

namespace calyphon::audio {

Result<std::unique_ptr<EventCourier>> EventCourier::start(std::shared_ptr<EngineListener> listener) {
  // The post exists before the thread so that the thread gets its own owning copy of it.
  std::unique_ptr<EventCourier> courier(new EventCourier(std::make_shared<Post>(std::move(listener))));
  try {
    courier->thread_ = std::thread(&EventCourier::deliver, courier->post_);
  } catch (const std::system_error& e) {
    // The courier goes here with a thread that is not joinable, so its destructor only raises the
    // stop flags.
    return Error{std::string("Could not start the track event thread: ") + e.what()};
  }
  return courier;
}

EventCourier::~EventCourier() {
  post_->stopping.store(true, std::memory_order_release);
  // The bump wakes the delivery thread, which still drains the queue before it sees the stop flag.
  post_->pushes.fetch_add(1, std::memory_order_release);
  post_->pushes.notify_one();
  // A take-over running on the delivery thread may hold the courier's last owner; that thread
  // then ends by itself once the take-over returns.
  if (thread_.get_id() == std::this_thread::get_id())
    thread_.detach();
  else if (thread_.joinable())
    thread_.join();
}

std::shared_ptr<EventCourier::Chain> EventCourier::enroll(std::function<void()> on_start) {
  // Ids only need to differ, so relaxed ordering suffices.
  const std::uint64_t id = post_->next_chain.fetch_add(1, std::memory_order_relaxed);
  if (on_start) {
    std::lock_guard lock(post_->takeovers_mutex);
    post_->takeovers.emplace(id, std::move(on_start));
  }
  return std::shared_ptr<Chain>(new Chain(post_, id));
}

void EventCourier::deliver(std::shared_ptr<Post> post) {
  std::uint64_t lost_reported = 0;
  for (;;) {
    // Read before draining: a push after the drain moves the counter past seen, so the wait
    // returns at once.
    const std::uint32_t seen = post->pushes.load(std::memory_order_acquire);
    for (Item item; post->items.pop(item);) post->handle(item);
    if (const std::uint64_t lost = post->lost.load(std::memory_order_relaxed); lost != lost_reported) {
      log_line(LogModule::audio, LogLevel::warning, "%llu track events were lost: their queue was full",
               static_cast<unsigned long long>(lost - lost_reported));
      lost_reported = lost;
    }
    if (post->stopping.load(std::memory_order_acquire)) return;
    post->pushes.wait(seen, std::memory_order_acquire);
  }
}

bool EventCourier::Post::push(Item item) noexcept {
  if (!items.push(item)) {
    lost.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  pushes.fetch_add(1, std::memory_order_release);
  pushes.notify_one();
  return true;
}

void EventCourier::Post::forget(std::uint64_t chain) {
  std::function<void()> dropped;
  std::lock_guard lock(takeovers_mutex);
  auto it = takeovers.find(chain);
  if (it == takeovers.end()) return;
  dropped = std::move(it->second);  // freed after the lock is released: what it holds may lock
  takeovers.erase(it);
}

void EventCourier::Post::handle(const Item& item) {
  switch (item.news) {
    case News::Started: {
      std::function<void()> take_over;
      {
        std::lock_guard lock(takeovers_mutex);
        auto it = takeovers.find(item.chain);
        if (it == takeovers.end()) return;
        take_over = std::move(it->second);
        takeovers.erase(it);
      }
      // Run outside the lock, so the take-over may enroll or drop chains, which take it.
      take_over();
      return;
    }
    case News::EndingSoon:
      listener->track_ending_soon();
      return;
    case News::Finished:
      listener->track_finished();
      return;
    case News::Trouble:
      log_decode_trouble(item.trouble);
      return;
  }
}

EventCourier::Chain::~Chain() {
  // A Started item refused by a full queue leaves started_ false, so its take-over is dropped
  // here.
  if (!started_.load(std::memory_order_relaxed)) post_->forget(id_);
}

}  // namespace calyphon::audio
