/*
 * Checks how the page's embedded, brotli-packed WOFF2 fonts become TrueType files for the native
 * toolkit. toolkit_face_name decides from an asset key whether a file is one of the
 * regular-weight, numbered CJK ranges and what .ttf name it gets; unpack_toolkit_faces decodes
 * those into a folder, removes files that are not in the current set and leaves existing ones in
 * place. Fixtures are built at run time: a system TrueType font found through fontconfig is turned
 * into WOFF2, then brotli-packed the way the build embeds page files. The last test registers the
 * real embedded faces and checks that pango finds glyphs for Korean, Japanese and Chinese text.
 */
#include "app/page_fonts.h"

#include <brotli/encode.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <sys/stat.h>
#include <woff2/encode.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/fonts.h"
#include "support/temp_folder.h"

namespace calyphon::app {
namespace {

namespace fs = std::filesystem;

// Returns the file's bytes unchanged, for comparing written faces and for feeding the WOFF2
// encoder.
std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Gives 0 when stat fails; the test compares inodes to tell a file left in place from one written
// again.
ino_t inode(const fs::path& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Page files as the build carries them, brotli-compressed, made from texts here.
class PageFiles {
 public:
  // Compresses at quality 5 into a buffer sized by BrotliEncoderMaxCompressedSize, then shrinks it
  // to the real size. Each key and data string sits in its own heap block behind a unique_ptr, so
  // the pointers stored in files_ stay valid when the vectors reallocate.
  void add(std::string key, const std::string& text) {
    std::string packed(BrotliEncoderMaxCompressedSize(text.size()), '\0');
    std::size_t size = packed.size();
    ASSERT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                                      reinterpret_cast<const std::uint8_t*>(text.data()), &size,
                                      reinterpret_cast<std::uint8_t*>(packed.data())));
    packed.resize(size);
    keys_.push_back(std::make_unique<std::string>(std::move(key)));
    data_.push_back(std::make_unique<std::string>(std::move(packed)));
    // The entry points into the string in data_, and its last field is the uncompressed length the
    // decoder can expect.
    files_.push_back({*keys_.back(), reinterpret_cast<const unsigned char*>(data_.back()->data()), data_.back()->size(),
                      text.size()});
  }
  // The span is valid only while this PageFiles lives and no later add reallocates files_.
  std::span<const manifest::EmbeddedFile> files() const { return files_; }

 private:
  std::vector<std::unique_ptr<std::string>> keys_, data_;
  std::vector<manifest::EmbeddedFile> files_;
};

// Worked case: "/assets/noto-sans-kr-0-400-normal-CVyYOjaz.woff2" gives the same base name with
// ".ttf" and no folder. Only keys directly under /assets/ with kr, jp, sc or tc, a numeric range,
// weight 400 and a .woff2 ending are accepted.
TEST(PageFonts, TheToolkitGetsTheRegularCjkRangesOfTheFourFamiliesOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"/assets/noto-sans-kr-0-400-normal-CVyYOjaz.woff2", "noto-sans-kr-0-400-normal-CVyYOjaz.ttf"},
      {"/assets/noto-sans-jp-118-400-normal-Bz3-Qa.woff2", "noto-sans-jp-118-400-normal-Bz3-Qa.ttf"},
      {"/assets/noto-sans-sc-7-400-normal-x.woff2", "noto-sans-sc-7-400-normal-x.ttf"},
      {"/assets/noto-sans-tc-99-400-normal-x.woff2", "noto-sans-tc-99-400-normal-x.ttf"},
      {"/assets/noto-sans-kr-0-700-normal-DHMRBGvt.woff2", nullptr},   // bold: drawn from the regular
      {"/assets/noto-sans-kr-latin-400-normal-CHjyc.woff2", nullptr},  // the system draws Latin
      {"/assets/noto-sans-kr-400-normal-x.woff2", nullptr},            // no range number
      {"/assets/noto-sans-kr-1-400-normal-x.woff", nullptr},           // the page carries WOFF2
      {"/assets/noto-sans-hk-1-400-normal-x.woff2", nullptr},          // not one of the four
      {"/assets/inter-latin-400-normal-x.woff2", nullptr},
      {"/assets/fonts/noto-sans-kr-1-400-normal-x.woff2", nullptr},  // another folder
      {"/noto-sans-kr-1-400-normal-x.woff2", nullptr},
  };
  for (const auto& [key, name] : cases)
    EXPECT_EQ(toolkit_face_name(key), name ? std::optional<std::string>(name) : std::nullopt) << key;
}

// A TrueType font of the system's, and the same as WOFF2: the fixture of a page face.
struct Face {
  std::string truetype, woff2;
};
// Asks fontconfig for a sans TrueType font; without a match truetype stays empty. The conversion
// uses brotli quality 1 for speed, and on failure woff2 is cleared, which the test reads as no
// fixture available.
Face system_face() {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans:fontformat=TrueType"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* file = nullptr;
  Face face;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    face.truetype = read_all(reinterpret_cast<const char*>(file));
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  const auto* data = reinterpret_cast<const std::uint8_t*>(face.truetype.data());
  // The output buffer is sized to the encoder's maximum, then shrunk to the size the conversion
  // reports.
  std::size_t size = woff2::MaxWOFF2CompressedSize(data, face.truetype.size());
  face.woff2.resize(size);
  woff2::WOFF2Params quick;
  quick.brotli_quality = 1;
  if (woff2::ConvertTTFToWOFF2(data, face.truetype.size(), reinterpret_cast<std::uint8_t*>(face.woff2.data()), &size,
                               quick))
    face.woff2.resize(size);
  else
    face.woff2.clear();
  return face;
}

// Two regular-range keys must become .ttf files, while the bold face, index.html and the leftover
// file must all be absent afterwards.
TEST(PageFonts, AreWrittenOnceAsTrueTypeAndAnOlderPagesFacesGo) {
  const Face face = system_face();
  ASSERT_FALSE(face.woff2.empty()) << "no TrueType font on the system to make the fixture of";
  const fs::path folder = testing::make_temp_folder("calyphon-fonts-");
  PageFiles page;
  page.add("/assets/noto-sans-kr-0-400-normal-aaa.woff2", face.woff2);
  page.add("/assets/noto-sans-jp-3-400-normal-bbb.woff2", face.woff2);
  page.add("/assets/noto-sans-kr-0-700-normal-ccc.woff2", face.woff2);
  page.add("/index.html", "<html>");
  // The leftover follows the naming of a kept face but has another suffix, so it stands for a face
  // from an older page that must be removed.
  std::ofstream(folder / "noto-sans-kr-0-400-normal-old.ttf") << "an older page's face";

  ASSERT_TRUE(unpack_toolkit_faces(page.files(), folder));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"noto-sans-jp-3-400-normal-bbb.ttf", "noto-sans-kr-0-400-normal-aaa.ttf"}));
  // The font's tables come back as they were, though their order and padding may differ.
  const std::string written = read_all(folder / "noto-sans-kr-0-400-normal-aaa.ttf");
  // The first four bytes hold the sfnt version, which must survive the round trip; the size check
  // allows 5% either side.
  EXPECT_EQ(written.substr(0, 4), face.truetype.substr(0, 4));
  const auto original = static_cast<double>(face.truetype.size());
  EXPECT_NEAR(static_cast<double>(written.size()), original, original * 0.05);
  // Masking with perms::all keeps only the permission bits, which must be owner read and write
  // alone.
  EXPECT_EQ(fs::status(folder / "noto-sans-jp-3-400-normal-bbb.ttf").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // A later start keeps the faces there and writes a missing one again.
  const ino_t kept = inode(folder / "noto-sans-kr-0-400-normal-aaa.ttf");
  fs::remove(folder / "noto-sans-jp-3-400-normal-bbb.ttf");
  ASSERT_TRUE(unpack_toolkit_faces(page.files(), folder));
  // An unchanged inode shows the existing file was left alone and not rewritten.
  EXPECT_EQ(inode(folder / "noto-sans-kr-0-400-normal-aaa.ttf"), kept);
  // Both faces come from the same WOFF2, so the restored file must equal the kept face's bytes.
  EXPECT_EQ(read_all(folder / "noto-sans-jp-3-400-normal-bbb.ttf"), written);

  // A face that does not decode is reported, and no file is left for it.
  PageFiles broken;
  broken.add("/assets/noto-sans-sc-1-400-normal-ddd.woff2", "not a font");
  // Run with only the broken set, the call also removes the earlier faces as not belonging to it,
  // so the folder ends up empty.
  EXPECT_FALSE(unpack_toolkit_faces(broken.files(), folder));
  EXPECT_TRUE(fs::is_empty(folder));
  fs::remove_all(folder);
}

// How many characters of `text` the toolkit has no glyph for.
int unknown_glyphs(const char* text) {
  PangoFontMap* fonts = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(fonts);
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* sans = pango_font_description_from_string("Sans 11");
  pango_layout_set_font_description(layout, sans);
  pango_layout_set_text(layout, text, -1);
  // Each object made above is then released, the description by its free function and the GObjects
  // by unref.
  int unknown = pango_layout_get_unknown_glyphs_count(layout);
  pango_font_description_free(sans);
  g_object_unref(layout);
  g_object_unref(context);
  g_object_unref(fonts);
  return unknown;
}

// Uses the real embedded set, so it checks the build carries ranges for these scripts;
// add_font_folder must succeed before the glyph counts mean anything.
TEST(PageFonts, TheProgramsPageGivesTheToolkitKoreanJapaneseAndChinese) {
  const fs::path folder = testing::make_temp_folder("calyphon-fonts-");
  ASSERT_TRUE(unpack_toolkit_faces(manifest::embedded_page_files(), folder));
  ASSERT_TRUE(shell::add_font_folder(folder).ok());
  for (const char* text : {"서울의 밤", "東京の夜、ひらがなとカタカナ", "北京的夜晚", "臺北的夜晚"})
    EXPECT_EQ(unknown_glyphs(text), 0) << text;
  // Fontconfig's note of what the folder holds would outlive it.
  FcDirCacheUnlink(reinterpret_cast<const FcChar8*>(folder.c_str()), nullptr);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace calyphon::app
