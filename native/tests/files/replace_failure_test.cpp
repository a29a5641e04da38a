// A failed rewrite answers the system's error number along with its text, so callers that report
// the code (the default-apps list) read it from the error.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "files/file_replace.h"
#include "support/temp_folder.h"

namespace calyphon::files {
namespace {

TEST(ReplaceFailure, KeepsTheErrnoOfTheStepThatFailed) {
  const std::filesystem::path root = testing::make_temp_folder("calyphon-replace-");
  std::ofstream(root / "plain") << "a file, not a folder";
  std::filesystem::create_directory(root / "folder");
  const struct {
    const char* name;
    std::filesystem::path target;
    int code;
    const char* text;
  } cases[] = {
      {"a missing folder", root / "missing/list", ENOENT, "No such file or directory (os error 2)"},
      {"a file as the folder", root / "plain/list", ENOTDIR, "Not a directory (os error 20)"},
      {"a folder as the target", root / "folder", 0, "Not a regular file"},
  };
  for (const auto& c : cases) {
    const Status replaced = replace_file(c.target.string(), "text");
    ASSERT_FALSE(replaced) << c.name;
    EXPECT_EQ(replaced.error_code(), c.code) << c.name;
    EXPECT_EQ(replaced.error(), c.text) << c.name;
  }
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace calyphon::files
