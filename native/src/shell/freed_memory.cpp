#include "shell/freed_memory.h"

#include <malloc.h>

namespace calyphon::shell {

void return_freed_memory() { ::malloc_trim(0); }

}  // namespace calyphon::shell
