/*
 * Checks that parent_dir works on the path text alone: "x/.." keeps its "..", a trailing slash is
 * dropped first, a bare name gets "", and "/", "//" and "" have no parent.
 */
#include "files/path_parts.h"

#include <gtest/gtest.h>

namespace calyphon::files {
namespace {

TEST(PathParts, ParentDirIsLexical) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"/Music/a.mp3", "/Music"}, {"a.mp3", ""},      {"/a/b/", "/a"},      {"/a", "/"},
      {"/", std::nullopt},        {"", std::nullopt}, {"//", std::nullopt}, {"x/../y", "x/.."},
  };
  for (const auto& [path, parent] : cases) EXPECT_EQ(parent_dir(path), parent) << path;
}

}  // namespace
}  // namespace calyphon::files
