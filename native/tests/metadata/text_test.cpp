/*
 * Checks the Unicode text helpers, lossy UTF-8 decoding, trimming, first word and full
 * lower-casing, then shows under a Turkish locale that extensions, sort order, tag keys and
 * playlist keys do not follow the process locale.
 */
#include "metadata/text.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include <taglib/flacfile.h>
#include <taglib/xiphcomment.h>

#include "files/path_parts.h"
#include "fixtures.h"
#include "metadata/extract.h"
#include "metadata/folder_scan.h"
#include "metadata/media_paths.h"
#include "metadata/playlist/playlist_load.h"

namespace calyphon::metadata {
namespace {

using test::TempDir;

TEST(Text, InvalidUtf8IsReplacedOncePerIllFormedSequence) {
  const struct {
    const char* what;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"valid text unchanged", "a\xC3\xA4\xEF\xBF\xBD", "a\xC3\xA4\xEF\xBF\xBD"},
      {"a stray byte",
       "a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"a three-byte sequence cut short",
       "\xE2\x82"
       "x",
       "\xEF\xBF\xBD"
       "x"},
      {"a four-byte sequence cut short at the end", "x\xF0\x9F\x98", "x\xEF\xBF\xBD"},
      {"an overlong form: two parts", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a surrogate: three parts", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"past U+10FFFF: four parts", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a lead byte before a valid one", "\xE2\xC3\xA4", "\xEF\xBF\xBD\xC3\xA4"},
  };
  // Each maximal ill-formed part becomes one EF BF BD: a sequence cut short is one part, while
  // bytes that can begin no valid sequence, as in the overlong, surrogate and out-of-range cases,
  // become one each.
  for (const auto& c : cases) EXPECT_EQ(utf8_lossy(c.bytes), c.text) << c.what;
}

TEST(Text, TrimmingTakesEveryUnicodeWhiteSpace) {
  const struct {
    std::string text;
    std::string trimmed;
  } cases[] = {
      {" \t\r\n a b \f", "a b"},
      {"\v a \v", "a"},  // U+000B
      {"\xC2\x85"
       "a"
       "\xC2\x85",
       "a"},  // U+0085 next line
      {"\xC2\xA0\xE3\x80\x80"
       "a"
       "\xE2\x80\xA8\xE2\x80\xAF",
       "a"},  // no-break, ideographic, line sep., narrow
      {"\xE2\x80\x8B"
       "a",
       "\xE2\x80\x8B"
       "a"},  // U+200B is no white space
      {"\xE1\x9A\x80", ""},
  };
  // Any Unicode white space is trimmed, but U+200B is not white space and stays; text of white
  // space alone trims to nothing.
  for (const auto& c : cases) EXPECT_EQ(trim_unicode(c.text), c.trimmed) << c.text;
  EXPECT_EQ(first_word("\v ab\xC2\x85"
                       "cd"),
            "ab");
}

TEST(Text, LowerCasingIsFullUnicode) {
  const struct {
    std::string text;
    std::string lower;
  } cases[] = {
      {"MIX.AIFF", "mix.aiff"},
      {"\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC"},                  // ÄÖÜ
      {"\xC4\xB0", "i\xCC\x87"},                                                 // İ: i and a combining dot
      {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82"},  // ΟΔΟΣ: final sigma
      {"\xCE\xA3\xCE\x91", "\xCF\x83\xCE\xB1"},                                  // ΣΑ: not final
      {"a\xFF", "a\xEF\xBF\xBD"},
  };
  // Full mappings with context: a string can grow, as İ does, and sigma turns final only at a
  // word's end.
  for (const auto& c : cases) EXPECT_EQ(unicode_lower(c.text), c.lower) << c.text;
}

// Generates tr_TR.UTF-8 into a scratch folder and makes it the process locale, as GTK does with
// the user's own; the C locale comes back when the test ends.
class TurkishLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    // localedef builds the locale into the scratch folder and LOCPATH points the C library there,
    // leaving the system's locales untouched.
    const std::string command = "localedef -i tr_TR -f UTF-8 " + locales_.file("tr_TR.UTF-8") + " 2>/dev/null";
    // localedef warns and answers 1 on some harmless checks; the locale is usable when it exists.
    (void)std::system(command.c_str());
    ::setenv("LOCPATH", locales_.path().c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "tr_TR.UTF-8"), nullptr) << "localedef (package locales) is needed";
    gchar* dotless = g_utf8_strdown("I", -1);
    ASSERT_STREQ(dotless, "\xC4\xB1") << "the Turkish locale is not in force";
    g_free(dotless);
  }
  void TearDown() override {
    // Later tests run in the C locale again; locales_ is removed only after TearDown, when the
    // fixture is destroyed.
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
  }
  TempDir locales_;
};

TEST_F(TurkishLocale, ExtensionsKeysAndOrderStayLocaleFree) {
  EXPECT_EQ(lower_extension("/m/MIX.AIFF"), "aiff");
  EXPECT_EQ(unicode_lower("LYRICS"), "lyrics");

  std::vector<Track> tracks = {{.path = "/m/J.mp3", .name = "J"}, {.path = "/m/I.mp3", .name = "I"}};
  sort_in_folder_order(tracks);
  EXPECT_EQ(tracks.front().path, "/m/I.mp3");

  TempDir dir;
  test::make_audio("flac", dir.file("a.flac"));
  {
    TagLib::FLAC::File flac(dir.file("a.flac").c_str());
    flac.xiphComment(true)->addField("LYRICIST", "Some Body");
    ASSERT_TRUE(flac.save());
  }
  // LYRICIST holds an I, so the key matches only if compared locale-free; FILE1 and TITLE1 below
  // need the same.
  EXPECT_EQ(extract_metadata(dir.file("a.flac")).lyrics, "Some Body");
  test::write_file(dir.file("l.pls"), "[playlist]\nFILE1=a.flac\nTITLE1=First\n");
  const auto loaded = load_playlist(dir.file("l.pls"));
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded.value().size(), 1u);
  EXPECT_EQ(loaded.value().front().name, "First");
}

}  // namespace
}  // namespace calyphon::metadata
