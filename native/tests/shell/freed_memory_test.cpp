// Memory freed in the middle of a worker thread's heap goes back to the system when asked, and
// the blocks opening a track takes for a moment never enter the heap.
#include "shell/freed_memory.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

namespace calyphon::shell {
namespace {

std::size_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

TEST(FreedMemory, AWorkerThreadsFreedBlocksBetweenKeptOnesGoBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps its own heap; glibc's arenas are not in use";
#endif
  // What a folder's reading leaves: small blocks written on a thread (its own arena), nearly all
  // freed, a few kept all along the heap so that none of the free space lies at its top.
  constexpr std::size_t kBlock = 2048, kBlocks = 32768;  // 64 MiB
  std::vector<std::unique_ptr<char[]>> kept;
  std::thread([&] {
    std::vector<std::unique_ptr<char[]>> blocks;
    for (std::size_t i = 0; i < kBlocks; ++i) {
      blocks.emplace_back(new char[kBlock]);
      std::memset(blocks.back().get(), 1, kBlock);
    }
    for (std::size_t i = 0; i < kBlocks; i += 256) kept.push_back(std::move(blocks[i]));
  }).join();
  const std::size_t before = resident_bytes();
  return_freed_memory();
  const std::size_t after = resident_bytes();
  EXPECT_LT(after + (32u << 20), before) << "resident " << (before >> 20) << " MiB before, " << (after >> 20)
                                         << " MiB after";
}

// A block the compiler cannot leave out.
void* written_block(std::size_t size) {
  void* volatile block = std::malloc(size);
  std::memset(block, 1, size);
  return block;
}

TEST(FreedMemory, AnOpeningsLargeBlocksStayOutOfTheHeapAfterALargerOneWasFreed) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps its own heap; glibc's bounds are not in use";
#endif
  keep_large_blocks_apart();
  // Opening a track frees a block of half a MiB (FFmpeg's); left alone, glibc would from then on take
  // every block below that size (the next opening's read buffers and samples) from the heap.
  std::free(written_block(547712));
  // A second of samples and a read buffer; both too large for the free space glibc keeps at the top.
  for (std::size_t size : {std::size_t{176400}, std::size_t{262144}}) {
    const std::size_t mapped_before = ::mallinfo2().hblkhd;
    void* block = written_block(size);
    EXPECT_GE(::mallinfo2().hblkhd, mapped_before + size) << size << " bytes came from the heap";
    std::free(block);
    EXPECT_EQ(::mallinfo2().hblkhd, mapped_before) << size << " bytes stayed with the program once freed";
  }
}

}  // namespace
}  // namespace calyphon::shell
