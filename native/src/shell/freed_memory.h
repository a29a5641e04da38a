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

// Returns the free memory of every arena to the system. Costs a walk over the free chunks, a few
// milliseconds after a folder: call it after large work only.
void return_freed_memory();

}  // namespace calyphon::shell
