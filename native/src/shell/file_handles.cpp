/*
 * Checks for free file handles by opening /dev/null until the wanted count is held, then closing
 * them all. It also turns a shortage of the handles one web view needs into advice that names the
 * current soft limit.
 */
#include "shell/file_handles.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace calyphon::shell {

Status file_handles_to_spare(int count) {
  std::vector<int> taken;
  taken.reserve(static_cast<std::size_t>(count));
  int failure = 0;
  // Every handle taken is closed before the function returns, even after a failure, so the check
  // leaves the process's handles as it found them; a count of zero opens nothing and passes.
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

std::string file_handle_advice() {
  // A passing Status tests true, so the advice is empty when handles suffice; "a few" is used when
  // the limit can't be read or has no bound.
  if (file_handles_to_spare(kWebViewFileHandles)) return {};
  rlimit limit{};
  const std::string most = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                               ? std::to_string(limit.rlim_cur)
                               : std::string("a few");
  return ". The program may have only " + most +
         " files open, too few for its windows: raise the limit of open files (\"ulimit -n 4096\" in the shell "
         "that starts it, LimitNOFILE= for a service) and start it again";
}

}  // namespace calyphon::shell
