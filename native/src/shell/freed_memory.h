#pragma once
// Giving freed memory back to the system after a large piece of work.
//
// glibc keeps what a thread frees in that thread's arena and returns to the system only free space
// at the top of a heap. A folder of thousands of tracks is read by several threads, turned into
// one answer and freed, all in the middle of the heaps; without this, each opening of a large
// folder left tens of MiB in the program that only later large work would reuse.

#include <cstddef>

namespace calyphon::shell {

// An answer to the page at least this long is large work: its tracks, its JSON and its text have
// just been freed.
inline constexpr std::size_t kLargeAnswerBytes = std::size_t{1} << 20;

// Blocks of this size and more are mapped on their own and unmapped when freed. Opening a track
// takes a few such blocks for a moment (FFmpeg's probe and read buffers, the decoder's tables,
// the first second of samples); left to itself, glibc raises this bound to the largest block
// freed so far (half a MiB once a few tracks were opened), and from then on each opening's blocks
// come from the main heap, where the small blocks living on between two openings (answers,
// events, the web view's own) pin them: the heap grew by some 60 KiB with every track opened.
inline constexpr std::size_t kSeparateBlockBytes = std::size_t{64} << 10;

// Fixes the bound above for the whole run. Called first thing in the program, before any thread
// starts; it allocates nothing.
void keep_large_blocks_apart();

// Returns the free memory of every arena to the system. Costs a walk over the free chunks, a few
// milliseconds after a folder: call it after large work only.
void return_freed_memory();

}  // namespace calyphon::shell
