// The render path allocates nothing of its own once a track has started: a long pull through
// the whole chain and the queue, with the equaliser redesigning and a seek taken on the way,
// makes no call of the C++ allocator on the rendering thread. (FFmpeg's demuxers allocate a
// buffer per packet with malloc inside av_read_frame; that is the decoding library's own and is
// not counted here.)

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "audio/chain_cells.h"
#include "audio/decoder/decoder_source.h"
#include "audio/eq/eq_source.h"
#include "audio/notifier/notifying_source.h"
#include "audio/output/device_queue.h"
#include "support/app_listener.h"
#include "support/fake_shell.h"

namespace {

thread_local bool t_rendering = false;
std::atomic<std::uint64_t> g_render_allocations{0};

void* counted_allocation(std::size_t size) {
  if (t_rendering) g_render_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return counted_allocation(size); }
void* operator new[](std::size_t size) { return counted_allocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace calyphon {
namespace {

std::string make_fixture(const char* name, const char* codec_args) {
  auto file = std::filesystem::temp_directory_path() / name;
  const std::string command = std::string("ffmpeg -v error -y -f lavfi -i 'sine=frequency=440:duration=90' -ac 2 ") +
                              codec_args + " '" + file.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  return file.string();
}

class RenderAllocation : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(RenderAllocation, LongPullAfterWarmUpAllocatesNothing) {
  const std::string path = make_fixture(GetParam().first, GetParam().second);
  ASSERT_FALSE(path.empty());

  static testing::FakeApp app;
  auto courier = testing::courier_for(app);
  constexpr std::size_t kBlock = 1024;
  const audio::DeviceFormat device{48000, 2};  // converted: the resampler is on the path too
  auto queue = std::make_shared<audio::DeviceQueue>(device, kBlock);
  audio::ChainCells state = audio::ChainCells::create();
  state.eq_enabled->store(true);

  auto decoder = audio::DecoderSource::open(path, std::nullopt, std::nullopt);
  ASSERT_TRUE(decoder) << decoder.error();
  auto [sender, receiver] = audio::SeekChannel::make();
  decoder.value()->set_seek_receiver(std::move(receiver));
  auto seeks = sender;
  auto eq = std::make_unique<audio::EqSource>(std::move(decoder).value(), audio::EqCells::of(state));
  auto chain = std::make_unique<audio::NotifyingSource<audio::EqSource>>(
      std::move(eq), std::move(sender),
      audio::NotifierCells{state.seek_sender, state.frames_played, state.position_secs}, 90.0, true,
      courier->enroll(nullptr));
  ASSERT_TRUE(queue->append(std::move(chain)));

  std::vector<float> block(kBlock * device.channels);
  auto render = [&](int blocks) {
    for (int i = 0; i < blocks; ++i) queue->render(block.data(), kBlock);
  };
  render(100);  // warm-up: buffers grow to their working size

  const std::uint64_t before = g_render_allocations.load();
  t_rendering = true;
  render(600);
  for (std::size_t b = 0; b < audio::kEqBands; ++b) (*state.eq_gains)[b].store(b % 2 ? 1.5f : 0.6f);
  render(600);
  seeks.send(20.0);
  render(600);
  t_rendering = false;
  EXPECT_EQ(g_render_allocations.load() - before, 0u);
  EXPECT_EQ(queue->len(), 1u) << "the track is still playing";
}

INSTANTIATE_TEST_SUITE_P(Codecs, RenderAllocation,
                         ::testing::Values(std::pair{"calyphon-alloc.flac", "-c:a flac"},
                                           std::pair{"calyphon-alloc.mp3", "-c:a libmp3lame -b:a 192k"}),
                         [](const auto& p) { return std::string(p.param.first).substr(15, 4); });

}  // namespace
}  // namespace calyphon
