/*
 * Checks the embedded page-file table against the fixture folder on disk. Each regular file must
 * come back byte for byte under its "/"-prefixed key, with no extra entries in the table. Large
 * text must be stored compressed. Unknown or malformed keys must miss, and content types must
 * follow the last extension. The program's real page must link a favicon that is itself an
 * embedded SVG.
 */
#include "manifest/page_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell/content_type.h"

namespace calyphon::manifest {
std::span<const EmbeddedFile> test_page_files();

namespace {

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PageFiles, EveryFileOfTheFolderComesBackByItsKey) {
  namespace fs = std::filesystem;
  const fs::path root = CALYPHON_PAGE_FIXTURE;
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    ++count;
    // The key is "/" plus the relative path with forward slashes, e.g. root/assets/large.txt gives
    // "/assets/large.txt".
    std::string key = "/" + fs::relative(entry.path(), root).generic_string();
    auto body = read_page_file(test_page_files(), key);
    ASSERT_TRUE(body.has_value()) << key;
    EXPECT_EQ(*body, read(entry.path())) << key;
  }
  // Matching counts rule out table entries with no file on disk.
  EXPECT_EQ(test_page_files().size(), count);
}

TEST(PageFiles, LargeTextIsStoredCompressed) {
  for (const auto& f : test_page_files()) {
    if (f.key == "/assets/large.txt") {
      // Stored bytes must be under a tenth of the original: 100000 original bytes need fewer than
      // 10000 stored.
      EXPECT_LT(f.size * 10, f.original_size);
    }
  }
}

TEST(PageFiles, UnknownKeysAreNotFound) {
  EXPECT_FALSE(read_page_file(test_page_files(), "/missing.js").has_value());
  // "/assets" is a folder, and folders have no entry of their own.
  EXPECT_FALSE(read_page_file(test_page_files(), "index.html").has_value());  // keys start with "/"
  EXPECT_FALSE(read_page_file(test_page_files(), "/assets").has_value());
}

TEST(PageFiles, ModulesAreServedAsJavaScript) {
  EXPECT_EQ(shell::content_type_for("/assets/index-x.js"), "text/javascript");
  EXPECT_EQ(shell::content_type_for("/index.html"), "text/html");
  EXPECT_EQ(shell::content_type_for("/.DS_Store"), "application/octet-stream");
  // Only the last component's extension counts: "/a.b/README" has its dot in the folder, and
  // "/.DS_Store" is a name that starts with a dot, so both fall back to octet-stream.
  EXPECT_EQ(shell::content_type_for("/a.b/README"), "application/octet-stream");
}

TEST(PageFiles, TheProgramsDocumentLinksItsFaviconAnEmbeddedSvg) {
  const auto document = read_page_file(embedded_page_files(), "/index.html");
  ASSERT_TRUE(document.has_value());
  constexpr std::string_view link = R"(<link rel="icon" type="image/svg+xml" href="./)";
  const std::size_t href = document->find(link);
  ASSERT_NE(href, std::string::npos) << *document;
  const std::size_t start = href + link.size();
  // The href value runs from after "./" to the next quote; a leading "/" turns it into a table
  // key.
  const std::string key = "/" + document->substr(start, document->find('"', start) - start);
  EXPECT_EQ(shell::content_type_for(key), "image/svg+xml");
  const auto icon = read_page_file(embedded_page_files(), key);
  ASSERT_TRUE(icon.has_value()) << key;
  EXPECT_TRUE(icon->starts_with("<svg")) << key;
}

}  // namespace
}  // namespace calyphon::manifest
