#include "files/file_replace.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include "common/os_error.h"
#include "files/descriptor.h"
#include "fixtures.h"
#include "metadata/extract.h"
#include "metadata/update.h"

namespace calyphon::metadata {
namespace {

using test::TempDir;

std::size_t entries(const std::string& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Every way the program rewrites a file: a tag save (an edit of the file's own bytes) and a
// whole new text (playlists, lyrics files, the default-apps list).
struct Rewrite {
  const char* name;
  std::function<Status(const std::string& path)> run;
  std::function<bool(const std::string& path)> took;  // whether the file holds the new contents
};

const std::vector<Rewrite>& rewrites() {
  static const std::vector<Rewrite> all = {
      {"tag save", [](const std::string& p) { return update_metadata(p, Track{.path = p, .name = "Saved"}); },
       [](const std::string& p) { return extract_metadata(p).name == "Saved"; }},
      {"new text", [](const std::string& p) { return files::replace_file(p, "new text"); },
       [](const std::string& p) { return test::read_file(p) == "new text"; }},
  };
  return all;
}

TEST(FileReplace, KeepsLinksOwnerModeAndExtendedAttributes) {
  for (const Rewrite& rewrite : rewrites()) {
    TempDir dir;
    const std::string path = dir.file("a.flac");
    test::make_audio("flac", path);
    const std::string other_name = dir.file("b.flac");
    ASSERT_EQ(::link(path.c_str(), other_name.c_str()), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const bool xattrs = ::setxattr(path.c_str(), "user.calyphon.mark", "kept", 4, 0) == 0;
    const bool root = ::geteuid() == 0;
    if (root) {
      ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    }
    struct stat before {};
    ::stat(path.c_str(), &before);

    ASSERT_TRUE(rewrite.run(path)) << rewrite.name;
    EXPECT_TRUE(rewrite.took(other_name)) << rewrite.name << ": the other hard link holds the old file";
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino) << rewrite.name;
    EXPECT_EQ(after.st_mode & 07777, 0640u) << rewrite.name;
    if (root) {
      EXPECT_EQ(std::make_pair(after.st_uid, after.st_gid), std::make_pair(4321u, 8765u)) << rewrite.name;
    }

    // With one name the file is replaced whole, and is still the same to everyone.
    ASSERT_EQ(::unlink(other_name.c_str()), 0);
    ASSERT_TRUE(rewrite.run(path)) << rewrite.name;
    EXPECT_TRUE(rewrite.took(path)) << rewrite.name;
    ::stat(path.c_str(), &after);
    EXPECT_EQ(after.st_mode & 07777, 0640u) << rewrite.name;
    if (root) {
      EXPECT_EQ(std::make_pair(after.st_uid, after.st_gid), std::make_pair(4321u, 8765u)) << rewrite.name;
    }
    if (xattrs) {
      char value[8] = {};
      EXPECT_EQ(::getxattr(path.c_str(), "user.calyphon.mark", value, sizeof value), 4) << rewrite.name;
      EXPECT_EQ(std::string(value), "kept") << rewrite.name;
    }
    EXPECT_EQ(entries(dir.path()), 1u) << rewrite.name << ": a scratch file was left";
  }
}

TEST(FileReplace, SavesAWritableFileInAReadOnlyFolder) {
  for (const Rewrite& rewrite : rewrites()) {
    TempDir dir;
    const std::string path = dir.file("a.flac");
    test::make_audio("flac", path);
    ::chmod(path.c_str(), 0666);
    ::chmod(dir.path().c_str(), 0555);
    EXPECT_TRUE(test::run_in_child(test::as_ordinary_user, [&] { return rewrite.run(path).ok(); })) << rewrite.name;
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_TRUE(rewrite.took(path)) << rewrite.name;
  }
}

TEST(FileReplace, RefusesWhenAnotherProgramChangedTheFileMeanwhile) {
  struct Meddler {
    const char* name;
    std::function<void(const std::string& path)> change;
  };
  const std::vector<Meddler> meddlers = {
      {"replaced it",
       [](const std::string& p) {
         test::write_file(p + ".other", "theirs");
         std::filesystem::rename(p + ".other", p);
       }},
      {"wrote into it", [](const std::string& p) { test::write_file(p, "theirs"); }},
  };
  for (const Meddler& meddler : meddlers) {
    // The edit may also fail on what the other program did (a copy cut short by its truncation):
    // the failure is the other program's write, not the system's error.
    for (const bool then_fails : {false, true}) {
      TempDir dir;
      const std::string path = dir.file("a.txt");
      test::write_file(path, "ours");
      const Status saved = files::edit_file(path, [&](int fd) -> Status {
        if (files::pwrite_all(fd, "edited", 0) != 0) return Error{"write"};
        meddler.change(path);
        if (then_fails) return os_error(EIO);
        return Ok{};
      });
      EXPECT_EQ(saved.error(), files::kChangedDuringSave) << meddler.name << ", failing " << then_fails;
      EXPECT_EQ(test::read_file(path), "theirs") << meddler.name;
      EXPECT_EQ(entries(dir.path()), 1u) << meddler.name;
    }
  }
}

// As opening it for writing would: a link to a file that is not there yet gets the file made
// where it points (through a chain of links, a relative one among them), and stays a link.
TEST(FileReplace, ANewFileThroughADanglingLinkIsMadeWhereItPoints) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("lists"));
  std::filesystem::create_symlink("lists/mix.m3u", dir.file("relative.m3u"));
  std::filesystem::create_symlink(dir.file("relative.m3u"), dir.file("absolute.m3u"));
  ASSERT_TRUE(files::replace_file(dir.file("absolute.m3u"), "#EXTM3U\n"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("absolute.m3u")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("relative.m3u")));
  EXPECT_EQ(test::read_file(dir.file("lists/mix.m3u")), "#EXTM3U\n");
  EXPECT_EQ(entries(dir.path()), 3u);  // no scratch file left beside the links
}

TEST(FileReplace, AFailedWriteInPlaceIsReportedNeverSuccess) {
  // Two names for the file: it must be written where it is, so a full disk shows half way.
  TempDir dir;
  const std::string path = dir.file("a.flac");
  test::make_audio("flac", path, 3);
  ASSERT_EQ(::link(path.c_str(), dir.file("b.flac").c_str()), 0);
  const auto size = static_cast<rlim_t>(std::filesystem::file_size(path));
  const auto small_disk = [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{size + 100, size + 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
  for (const Rewrite& rewrite : rewrites()) {
    const auto grow = [&] {
      if (std::string(rewrite.name) == "new text") return files::replace_file(path, std::string(size + 5000, 't')).ok();
      return update_metadata(path, Track{.path = path, .name = "n", .lyrics = std::string(20000, 'l')}).ok();
    };
    EXPECT_FALSE(test::run_in_child(small_disk, grow)) << rewrite.name;
  }
}

}  // namespace
}  // namespace calyphon::metadata
