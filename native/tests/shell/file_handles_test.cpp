#include "shell/file_handles.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <set>
#include <string>

namespace calyphon {
namespace {

// The handle limit under which exactly `free` handles are still unused.
rlim_t limit_leaving(int free) {
  std::set<int> open;
  DIR* fds = opendir("/proc/self/fd");
  while (dirent* entry = readdir(fds))
    if (entry->d_name[0] != '.') open.insert(std::atoi(entry->d_name));
  open.erase(dirfd(fds));  // listed too, and free again once closed
  closedir(fds);
  int limit = 0;
  for (int unused = 0; unused < free; ++limit)
    if (!open.contains(limit)) ++unused;
  return static_cast<rlim_t>(limit);
}

TEST(FileHandles, SpareRoomIsAskedForAndGivenBack) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit tight = saved;
  tight.rlim_cur = limit_leaving(8);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);

  Status too_many = shell::file_handles_to_spare(shell::kWebViewFileHandles);
  Status four = shell::file_handles_to_spare(4);
  Status four_again = shell::file_handles_to_spare(4);
  const std::string advice = shell::file_handle_advice();
  setrlimit(RLIMIT_NOFILE, &saved);

  ASSERT_FALSE(too_many.ok());
  EXPECT_EQ(too_many.error(), "Too many open files");
  EXPECT_TRUE(four.ok());
  EXPECT_TRUE(four_again.ok()) << "the handles taken to ask were not given back";
  // A start-up that fails for want of handles says what to do, and what the limit is.
  EXPECT_NE(advice.find("raise the limit of open files"), std::string::npos) << advice;
  EXPECT_NE(advice.find("only " + std::to_string(tight.rlim_cur) + " files"), std::string::npos) << advice;
  EXPECT_EQ(shell::file_handle_advice(), "") << "with handles to spare, there is nothing to raise";
}

}  // namespace
}  // namespace calyphon
