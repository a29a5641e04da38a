#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "commands/library/library_commands.h"
#include "commands/playlist/playlist_commands.h"
#include "fixtures.h"

namespace calyphon::commands {
namespace {

using test::TempDir;

// Holds every descriptor the process may still open, as a long queue of open tracks does, and
// gives them back when the scope ends. The limit is lowered first so that filling it is quick.
class DescriptorsExhausted {
 public:
  DescriptorsExhausted() {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 256);
    ::setrlimit(RLIMIT_NOFILE, &lowered);
    for (;;) {
      const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      if (fd < 0) {
        exhausted_ = errno == EMFILE;
        break;
      }
      held_.push_back(fd);
    }
  }
  ~DescriptorsExhausted() {
    for (const int fd : held_) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved_);
  }
  bool exhausted() const { return exhausted_; }

 private:
  rlimit saved_{};
  std::vector<int> held_;
  bool exhausted_ = false;
};

TEST(ExhaustedDescriptors, CommandsAnswerAnErrorNotAnEmptyResult) {
  TempDir dir;
  const std::string song = dir.file("song.mp3");
  test::make_audio("mp3", song);
  Result<Json> metadata = Json();
  Status saved = Ok{};
  {
    DescriptorsExhausted exhausted;
    ASSERT_TRUE(exhausted.exhausted());
    metadata = get_track_metadata(song);
    saved = save_m3u(dir.file("list.m3u"), {metadata::Track{.path = song, .name = "song"}});
  }
  ASSERT_FALSE(metadata) << metadata.value().dump();
  EXPECT_EQ(metadata.error(), "Too many open files (os error 24)");
  ASSERT_FALSE(saved);
  EXPECT_NE(saved.error().find("Too many open files"), std::string::npos) << saved.error();
  // With descriptors back, the same calls succeed.
  ASSERT_TRUE(get_track_metadata(song));
  EXPECT_EQ(get_track_metadata(song).value()["duration"], 1);
}

}  // namespace
}  // namespace calyphon::commands
