#pragma once
// The real playback queue pulled in the test's own thread, one device frame per call, so that
// exactly the frames the chains produced are kept (the silence of a paused or empty queue is not).
// Commands that stop or clear a queue holding chains wait for the render thread to let go of them:
// run those through `with_render_thread`, which answers the wait from a helper thread.

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "audio/output/device_queue.h"
#include "engine_state.h"
#include "event_wait.h"

namespace calyphon::testing {

struct PulledQueue {
  explicit PulledQueue(audio::DeviceFormat device_format, std::size_t block_frames = 1024)
      : format(device_format), queue(std::make_shared<audio::DeviceQueue>(device_format, block_frames)) {}

  // Frames the chains produce, up to `frames` of them; stops early once nothing is queued.
  std::vector<float> pull(std::size_t frames) {
    std::vector<float> played;
    std::vector<float> frame(format.channels);
    while (frames-- > 0) {
      if (queue->render(frame.data(), 1) == 1)
        played.insert(played.end(), frame.begin(), frame.end());
      else if (queue->len() == 0)
        break;
    }
    return played;
  }

  // Everything the queued chains still hold.
  std::vector<float> pull_all() { return pull(SIZE_MAX); }

  // Device blocks of `frames` frames each, silence included, as the output device would get them.
  std::vector<float> render_blocks(std::size_t blocks, std::size_t frames) {
    std::vector<float> out(blocks * frames * format.channels);
    for (std::size_t b = 0; b < blocks; ++b) queue->render(out.data() + b * frames * format.channels, frames);
    return out;
  }

  template <class Command>
  auto with_render_thread(Command command) {
    std::atomic<bool> done{false};
    std::thread render([&] {
      float none[1];
      while (!done.load()) {
        queue->render(none, 0);  // acknowledges drop requests and pulls nothing
        std::this_thread::yield();
      }
    });
    auto result = command();
    done.store(true);
    render.join();
    return result;
  }

  audio::DeviceFormat format;
  std::shared_ptr<audio::DeviceQueue> queue;
  FakeApp& app = lasting_app();
  AudioState state = engine_state(queue, app);
};

}  // namespace calyphon::testing
