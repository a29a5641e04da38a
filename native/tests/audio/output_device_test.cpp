// The output device through SDL's disk driver: what the queue played is read back from the file.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "audio/output/output_device.h"
#include "disk_device.h"
#include "test_sources.h"

namespace calyphon::audio {
namespace {

using testing::DiskDevice;
using testing::marked;
using testing::VectorSource;

std::filesystem::path temp_file(const char* name) {
  return std::filesystem::temp_directory_path() /
         (std::string("calyphon-") + name + "-" + std::to_string(::getpid()) + ".raw");
}

void wait_until_empty(PlaybackQueue& queue) {
  while (!queue.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(OutputDevice, PlaysQueuedSourcesBitForBitAndBackToBack) {
  auto path = temp_file("device");
  DiskDevice disk(path);
  const DeviceFormat format = disk.device().format();
  EXPECT_GT(format.sample_rate, 0u);
  EXPECT_GT(format.channels, 0u);

  auto queue = create_queue(disk.device());
  ASSERT_TRUE(queue.ok()) << queue.error();
  EXPECT_TRUE(queue.value()->empty());
  EXPECT_FALSE(queue.value()->is_paused());
  EXPECT_EQ(queue.value()->volume(), 1.0f);

  // A device has one queue.
  EXPECT_FALSE(create_queue(disk.device()).ok());

  // Paused while appending, so both are queued before the render thread sees the first.
  queue.value()->pause();
  disk.mark();
  auto a = marked(std::size_t{format.channels} * 3001, 1.0f);
  auto b = marked(std::size_t{format.channels} * 4999, 2.0f);
  ASSERT_TRUE(queue.value()->append(std::make_unique<VectorSource>(a, format.sample_rate, format.channels)).ok());
  ASSERT_TRUE(queue.value()->append(std::make_unique<VectorSource>(b, format.sample_rate, format.channels)).ok());
  queue.value()->play();
  wait_until_empty(*queue.value());
  auto played = disk.close_and_read(a.size() + b.size());

  // Silence until the first sample, then A and B with nothing between.
  auto first = std::find_if(played.begin(), played.end(), [](float s) { return s != 0.0f; });
  ASSERT_NE(first, played.end());
  ASSERT_EQ((first - played.begin()) % format.channels, 0);
  ASSERT_GE(static_cast<std::size_t>(played.end() - first), a.size() + b.size());
  EXPECT_EQ(std::memcmp(&*first, a.data(), a.size() * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(&*(first + static_cast<std::ptrdiff_t>(a.size())), b.data(), b.size() * sizeof(float)), 0);
  std::filesystem::remove(path);
}

TEST(OutputDevice, FailsWithSdlsTextWhenNoDriverOpens) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto device = OutputDevice::open_default();
  ASSERT_FALSE(device.ok());
  EXPECT_NE(device.error().find("no-such-driver"), std::string::npos) << device.error();
}

}  // namespace
}  // namespace calyphon::audio
