#pragma once
// Render thread: `render` only reads sources, copies, scales and does atomic loads and stores —
// no lock, no allocation, no freeing, no event; every other method runs off the render thread.
//
// The playback queue that the output device plays. Sources are handed to the render thread
// through a lock-free singly linked list: the control side links new nodes at the tail, the render
// thread walks a cursor along it and publishes how far it got, and the control side frees the
// nodes (and the sources in them) that the cursor has left behind. Dropping the queued sources is
// a request the render thread carries out at the start of its next block and acknowledges.
//
// Pausing and resuming fade over one block, as volume changes do, since a step from a sounding
// sample to silence or back is heard as a click: a pause lets the sounding source play on for one
// more block, fading out, before the queue falls silent and stops reading; a resume of the source
// that faded out fades it back in from where it stopped. A source that was not sounding when the
// queue paused (a new track, a reopened one) starts at full level on resume, its first sample
// untouched.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "audio/output/device_format.h"
#include "audio/output/gain_ramp.h"
#include "audio/output/playback_queue.h"
#include "audio/output/voice.h"
#include "common/atomic_float.h"

namespace calyphon::audio {

class DeviceQueue final : public PlaybackQueue {
 public:
  // `block_frames`: the largest number of frames one `render` call asks for.
  DeviceQueue(DeviceFormat format, std::size_t block_frames);
  ~DeviceQueue() override;
  DeviceQueue(const DeviceQueue&) = delete;
  DeviceQueue& operator=(const DeviceQueue&) = delete;

  Status append(std::unique_ptr<SampleSource> source) override;
  void stop() override;
  void clear() override;
  void pause() override;
  void play() override;
  bool is_paused() const override;
  float volume() const override;
  void set_volume(float factor) override;
  std::size_t len() override;

  DeviceFormat format() const { return format_; }

  // Render thread: fills `out` with `frames` frames in the device's format and returns how many
  // of them came from sources; the rest is silence.
  std::size_t render(float* out, std::size_t frames) noexcept;

 private:
  struct Node {
    std::unique_ptr<Voice> voice;
    std::uint64_t serial = 0;  // 1 for the first source appended, then 2, ...
    std::atomic<Node*> next{nullptr};
    // Set by the render thread once it will not touch `voice` again (ended or dropped).
    std::atomic<bool> done{false};
  };

  // Control side, with `control_` held.
  void drop_all_and_wait();
  void free_passed_nodes();
  std::size_t queued() const;

  // Render thread.
  Node* playing_node();
  void finish(Node* node);
  void drop_queued();
  // Whether this block reads the sources, given the pause state; starts a fade either way.
  bool reads_sources(bool paused);
  std::uint64_t playing_serial();

  const DeviceFormat format_;
  const std::size_t block_frames_;

  std::mutex control_;  // serialises the control side; never taken by the render thread
  Node* oldest_;        // control side: first node not freed yet
  Node* tail_;          // control side: last node linked
  std::uint64_t appended_ = 0;
  std::uint32_t drops_requested_ = 0;

  Node* cursor_;  // render thread: the node it plays or last played
  std::uint32_t drops_seen_ = 0;
  GainRamp pause_gain_;  // 1 playing, 0 paused, a ramp between
  bool silent_ = false;  // paused, faded out: the sources are not read
  // The last block sounded to its end, so this block's first frame carries its sound on; a source
  // that runs out within a block leaves nothing sounding behind it.
  bool sounding_ = false;
  std::uint64_t faded_serial_ = 0;  // the source a pause faded out, 0 for none

  std::atomic<Node*> published_cursor_;
  std::atomic<std::uint64_t> finished_{0};
  // 32-bit so that waiting on them is a plain futex wait and waking is a futex wake.
  std::atomic<std::uint32_t> drop_request_{0};
  std::atomic<std::uint32_t> drop_done_{0};
  std::atomic<bool> paused_{false};
  AtomicF32 volume_{1.0f};
  GainRamp gain_;  // render thread
};

}  // namespace calyphon::audio
