#include "shell/file_handles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace calyphon::shell {

Status file_handles_to_spare(int count) {
  std::vector<int> taken;
  taken.reserve(static_cast<std::size_t>(count));
  int failure = 0;
  while (static_cast<int>(taken.size()) < count) {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      failure = errno;
      break;
    }
    taken.push_back(fd);
  }
  for (int fd : taken) ::close(fd);
  if (failure != 0) return Error{std::strerror(failure)};
  return Ok{};
}

}  // namespace calyphon::shell
