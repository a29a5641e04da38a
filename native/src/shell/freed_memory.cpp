#include "shell/freed_memory.h"

#include <malloc.h>

namespace calyphon::shell {

void keep_large_blocks_apart() {
  // A bound set by hand also keeps the trim threshold where it is (128 KiB), so free space at
  // the top of a heap goes back too.
  ::mallopt(M_MMAP_THRESHOLD, static_cast<int>(kSeparateBlockBytes));
}

void return_freed_memory() { ::malloc_trim(0); }

}  // namespace calyphon::shell
