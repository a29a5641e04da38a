#pragma once
// Carries the chains' news from the render thread to the program, in the order it happened. The
// engine has one courier and the courier one delivery thread, started once with the engine:
// nothing is started per chain or per event. The render thread only pushes a chain's number and
// its news into a preallocated lock-free queue and wakes the delivery thread (a futex wake: no
// lock, no allocation, no event send, no writing); the delivery thread tells the listener, runs
// the chains' take-over work and writes their decoders' complaints, one item after the other. As
// the render thread plays chains one after the other, the last news of a chain is always
// delivered before the first news of the next.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "audio/decoder/decode_trouble.h"
#include "audio/engine/engine_listener.h"
#include "audio/notifier/news_fifo.h"
#include "common/result.h"

namespace calyphon::audio {

class EventCourier {
 public:
  enum class News : std::uint8_t {
    Started,     // the chain's first sample was pulled: its take-over runs
    EndingSoon,  // "track-ending-soon"
    Finished,    // "track-finished"
    Trouble,     // the chain's decoder met a damaged packet: its line is written
  };
  class Chain;

  // Starts the delivery thread. Fails with a text when the thread cannot be started (no memory,
  // no more threads or descriptors); nothing has started then.
  static Result<std::unique_ptr<EventCourier>> start(std::shared_ptr<EngineListener> listener);
  // Delivers what was posted before, then ends the delivery thread. Chains still alive may post
  // on; nobody hears them.
  ~EventCourier();
  EventCourier(const EventCourier&) = delete;
  EventCourier& operator=(const EventCourier&) = delete;

  // Off the render thread, when a chain is built: the chain's way to post its news, shared by
  // its notifier and its decoder. `on_start` (may be empty) runs on the delivery thread after the
  // chain's first sample.
  std::shared_ptr<Chain> enroll(std::function<void()> on_start);

 private:
  struct Item {
    std::uint64_t chain = 0;
    News news = News::Started;
    DecodeTrouble trouble;  // of News::Trouble
  };
  // What the delivery thread and the chains share. The delivery thread holds it too, so that the
  // courier may go even from a take-over running on that thread.
  struct Post;

  explicit EventCourier(std::shared_ptr<Post> post) : post_(std::move(post)) {}
  static void deliver(std::shared_ptr<Post> post);

  std::shared_ptr<Post> post_;
  std::thread thread_;
};

struct EventCourier::Post {
  explicit Post(std::shared_ptr<EngineListener> l) : listener(std::move(l)) {}
  // Render thread (or any other): lock-free, allocation-free.
  bool push(Item item) noexcept;
  // Off the render thread.
  void forget(std::uint64_t chain);
  void handle(const Item& item);

  // Chains rarely post more than three items each and the delivery thread takes them within
  // microseconds; the room is for a delivery thread held up for a long while.
  static constexpr std::size_t kRoom = 256;

  std::shared_ptr<EngineListener> listener;
  NewsFifo<Item, kRoom> items;
  std::atomic<std::uint32_t> pushes{0};  // bumped after each push: the delivery thread waits on it
  std::atomic<std::uint64_t> lost{0};    // pushes refused because the queue was full
  std::atomic<bool> stopping{false};
  std::atomic<std::uint64_t> next_chain{1};
  std::mutex takeovers_mutex;  // never taken by the render thread
  std::unordered_map<std::uint64_t, std::function<void()>> takeovers;
};

class EventCourier::Chain final : public DecodeTroubleSink {
 public:
  // Off the render thread, once the render thread has let go of the chain. A take-over whose
  // chain never started is dropped; one that started still runs.
  ~Chain() override;
  Chain(const Chain&) = delete;
  Chain& operator=(const Chain&) = delete;

  // Render thread: lock-free, allocation-free.
  void post(News news) noexcept {
    if (post_->push({id_, news, {}}) && news == News::Started) started_.store(true, std::memory_order_relaxed);
  }
  void post(const DecodeTrouble& trouble) noexcept override { post_->push({id_, News::Trouble, trouble}); }

 private:
  friend class EventCourier;
  Chain(std::shared_ptr<Post> post, std::uint64_t id) : post_(std::move(post)), id_(id) {}
  std::shared_ptr<Post> post_;
  const std::uint64_t id_;
  std::atomic<bool> started_{false};
};

}  // namespace calyphon::audio
