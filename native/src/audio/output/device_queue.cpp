#include "audio/output/device_queue.h"

#include <algorithm>

#include "audio/soft_clip.h"

namespace calyphon::audio {

DeviceQueue::DeviceQueue(DeviceFormat format, std::size_t block_frames)
    : format_(format), block_frames_(block_frames), pause_gain_(block_frames), gain_(block_frames) {
  // The list always holds one node: it starts with an empty one, already done.
  auto* stub = new Node;
  stub->done.store(true);
  oldest_ = tail_ = cursor_ = stub;
  published_cursor_.store(stub);
}

DeviceQueue::~DeviceQueue() {
  // The device has stopped calling `render` before its queue goes.
  for (Node* n = oldest_; n;) {
    Node* next = n->next.load(std::memory_order_acquire);
    delete n;
    n = next;
  }
}

Status DeviceQueue::append(std::unique_ptr<SampleSource> source) {
  auto voice = Voice::create(std::move(source), format_, block_frames_);
  if (!voice) return Error{voice.error()};
  auto* node = new Node;
  node->voice = std::move(voice).value();
  std::lock_guard lock(control_);
  node->serial = appended_ + 1;
  tail_->next.store(node, std::memory_order_release);
  tail_ = node;
  ++appended_;
  free_passed_nodes();
  return Ok{};
}

void DeviceQueue::stop() {
  std::lock_guard lock(control_);
  drop_all_and_wait();
}

void DeviceQueue::clear() {
  std::lock_guard lock(control_);
  paused_.store(true, std::memory_order_release);
  drop_all_and_wait();
}

void DeviceQueue::pause() { paused_.store(true, std::memory_order_release); }
void DeviceQueue::play() { paused_.store(false, std::memory_order_release); }
bool DeviceQueue::is_paused() const { return paused_.load(std::memory_order_acquire); }
float DeviceQueue::volume() const { return volume_.load(std::memory_order_acquire); }
void DeviceQueue::set_volume(float factor) { volume_.store(factor, std::memory_order_release); }

std::size_t DeviceQueue::len() {
  std::lock_guard lock(control_);
  free_passed_nodes();
  return queued();
}

std::size_t DeviceQueue::queued() const {
  return static_cast<std::size_t>(appended_ - finished_.load(std::memory_order_acquire));
}

void DeviceQueue::drop_all_and_wait() {
  // With nothing queued the render thread touches no source, so there is nothing to wait for
  // (and no render thread is needed, which keeps a queue usable before its device runs).
  if (queued() > 0) {
    const std::uint32_t request = ++drops_requested_;
    drop_request_.store(request, std::memory_order_release);
    for (auto done = drop_done_.load(std::memory_order_acquire); done != request;
         done = drop_done_.load(std::memory_order_acquire))
      drop_done_.wait(done, std::memory_order_acquire);
  }
  free_passed_nodes();
}

void DeviceQueue::free_passed_nodes() {
  Node* cursor = published_cursor_.load(std::memory_order_acquire);
  while (oldest_ != cursor) {
    Node* next = oldest_->next.load(std::memory_order_acquire);
    delete oldest_;
    oldest_ = next;
  }
  // The render thread keeps its cursor on the last node it played, but never touches a done
  // node's source again: an ended source is released here rather than when the next one comes.
  if (cursor->done.load(std::memory_order_acquire)) cursor->voice.reset();
}

// ---- render thread ----

DeviceQueue::Node* DeviceQueue::playing_node() {
  while (cursor_->done.load(std::memory_order_relaxed)) {
    Node* next = cursor_->next.load(std::memory_order_acquire);
    if (!next) return nullptr;
    cursor_ = next;
    published_cursor_.store(next, std::memory_order_release);
  }
  return cursor_;
}

void DeviceQueue::finish(Node* node) {
  node->done.store(true, std::memory_order_release);
  finished_.fetch_add(1, std::memory_order_release);
}

void DeviceQueue::drop_queued() {
  for (Node* n = cursor_;;) {
    if (!n->done.load(std::memory_order_relaxed)) finish(n);
    Node* next = n->next.load(std::memory_order_acquire);
    if (!next) break;
    n = next;
    cursor_ = n;
    published_cursor_.store(n, std::memory_order_release);
  }
}

std::size_t DeviceQueue::render(float* out, std::size_t frames) noexcept {
  const std::size_t channels = format_.channels;
  const std::uint32_t request = drop_request_.load(std::memory_order_acquire);
  if (request != drops_seen_) {
    drop_queued();
    // Nothing sounds after a drop: a pause now silences at once, before a source queued right
    // after the drop (the acknowledgement below lets that happen during this block) is read.
    sounding_ = false;
    drops_seen_ = request;
    drop_done_.store(request, std::memory_order_release);
    drop_done_.notify_all();
  }

  const bool paused = paused_.load(std::memory_order_acquire);
  std::size_t filled = 0;
  if (reads_sources(paused)) {
    while (filled < frames) {
      Node* node = playing_node();
      if (!node) break;
      const std::size_t asked = frames - filled;
      const std::size_t got = node->voice->render(out + filled * channels, asked);
      filled += got;
      if (got < asked) finish(node);
    }
  }
  std::fill(out + filled * channels, out + frames * channels, 0.0f);

  // At 1 the samples are left alone, so a source in the device's format passes bit for bit. A
  // volume set while nothing sounded holds from the first sample that sounds after it: there was
  // no sound to ramp.
  const float volume = volume_.load(std::memory_order_relaxed);
  if (!sounding_) gain_.snap(volume);
  gain_.apply(out, filled, channels, volume);
  pause_gain_.apply(out, filled, channels, paused ? 0.0f : 1.0f);
  // Only a volume above 1 can carry samples past full scale here (converted ones are kept within
  // it by their voice, a source in the device's format is the file's own).
  if (gain_.largest() > 1.0f) [[unlikely]]
    soft_clip(out, filled * channels);
  sounding_ = filled > 0 && filled == frames;
  if (paused && !silent_ && (pause_gain_.rests_at(0.0f) || !sounding_)) {
    // Faded out, or nothing was sounding: silent from here on, the source kept where it stopped.
    silent_ = true;
    faded_serial_ = sounding_ ? playing_serial() : 0;
    pause_gain_.snap(0.0f);
  }
  return filled;
}

bool DeviceQueue::reads_sources(bool paused) {
  if (paused) {
    // A pause reaching a queue that sounds fades it out over the blocks that follow; one reaching
    // a queue that played nothing silences it at once, so a source queued meanwhile is not read.
    if (!silent_ && !sounding_ && pause_gain_.rests_at(1.0f)) {
      silent_ = true;
      faded_serial_ = 0;
      pause_gain_.snap(0.0f);
    }
    return !silent_;
  }
  if (silent_) {
    silent_ = false;
    // Only the source that faded out fades back in; any other starts at its own first sample.
    if (faded_serial_ == 0 || playing_serial() != faded_serial_) pause_gain_.snap(1.0f);
  }
  return true;
}

std::uint64_t DeviceQueue::playing_serial() {
  Node* node = playing_node();
  return node ? node->serial : 0;
}

}  // namespace calyphon::audio
