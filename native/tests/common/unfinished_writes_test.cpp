#include "common/unfinished_writes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace calyphon {
namespace {

// The end of the process waits for a write in progress, and once it has waited, no write starts.
TEST(UnfinishedWrites, TheEndWaitsForAWriteAndLetsNoNewOneStart) {
  static UnfinishedWrites& writes = *new UnfinishedWrites;  // never destroyed: a thread waits on it to the end
  std::optional<UnfinishedWrites::Mark> writing(std::in_place, writes);
  EXPECT_FALSE(writes.settle(std::chrono::milliseconds(0)));  // the write is still going
  std::thread finisher([&] { writing.reset(); });
  EXPECT_TRUE(writes.settle(std::chrono::hours(1)));  // returns as the write ends
  finisher.join();

  // A write asked for after the end began waits for the process to end: its thread stays blocked
  // until the test program ends, so what it uses lives as long.
  static std::atomic<bool> started{false};
  std::thread([] {
    UnfinishedWrites::Mark mark(writes);
    started = true;
  }).detach();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // lets it reach the wait; either way is right
  EXPECT_FALSE(started);
}

}  // namespace
}  // namespace calyphon
