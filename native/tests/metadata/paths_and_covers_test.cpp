/*
 * Checks the pure helpers for paths and images: extensions and sidecar names, which extensions
 * play, strict Base64, and how a cover's data URL or an image file's extension picks a MIME type.
 */
#include <gtest/gtest.h>

#include "metadata/base64.h"
#include "metadata/cover.h"
#include "metadata/image_file.h"
#include "metadata/media_paths.h"
#include "metadata/playable.h"

namespace calyphon::metadata {
namespace {

TEST(PathParts, ExtensionsAndSidecars) {
  EXPECT_EQ(lower_extension("/m/Song.MP3"), "mp3");
  EXPECT_EQ(lower_extension("/m/.mp3"), "");  // a leading dot starts no extension
  EXPECT_EQ(lower_extension("/m/a.tar.FLAC"), "flac");
  EXPECT_EQ(lower_extension("/m/x.\xff"), "");  // not UTF-8: never playable
  EXPECT_EQ(lower_extension("/m/A.ÄAC"), "äac");
  // The sidecar replaces the extension or, where there is none, as in a name starting with a dot,
  // appends .lrc.
  EXPECT_EQ(sidecar_path("/m/song.mp3"), "/m/song.lrc");
  EXPECT_EQ(sidecar_path("/m/song"), "/m/song.lrc");
  EXPECT_EQ(sidecar_path("/m.d/.hidden"), "/m.d/.hidden.lrc");
  for (const char* ext : {"mp3", "wav", "m4a", "ogg", "aac", "flac", "alac"}) EXPECT_TRUE(is_playable_ext(ext));
  // Case-sensitive: MP3 is refused, so only a lowered extension matches.
  for (const char* ext : {"MP3", "opus", "m3u", "", "mp"}) EXPECT_FALSE(is_playable_ext(ext));
}

TEST(Base64, StrictCanonicalDecoding) {
  EXPECT_EQ(base64_encode("ab"), "YWI=");
  EXPECT_EQ(base64_decode_strict("YWI="), "ab");
  EXPECT_EQ(base64_decode_strict("YQ=="), "a");
  EXPECT_EQ(base64_decode_strict(""), "");
  // Rejected: missing or misplaced padding, nonzero leftover bits in the last character (YR==
  // where only YQ== means a, YWJ= where only YWI= means ab), white space, two joined strings, the
  // URL-safe alphabet, padding alone and a trailing newline.
  for (const char* bad : {"YWI", "YW=I", "YR==", "YWJ=", "Y WI=", "YWI=YWI=", "YWI-", "====", "YQ==\n"}) {
    EXPECT_FALSE(base64_decode_strict(bad)) << bad;
  }
}

TEST(Base64, EncodesEveryTailLengthAndEveryByte) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [bytes, text] : vectors) EXPECT_EQ(base64_encode(bytes), text) << bytes;
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // Cutting 0, 1 or 2 bytes leaves 256, 255 or 254 bytes, tails of 1, 0 and 2 modulo 3, so each
  // padding case round-trips every byte value.
  for (std::size_t cut = 0; cut < 3; ++cut) {
    const std::string bytes = all.substr(cut);
    EXPECT_EQ(base64_decode_strict(base64_encode(bytes)), bytes) << cut;
  }
  EXPECT_EQ(data_url("image/png", "ab"), "data:image/png;base64,YWI=");
}

TEST(CoverRule, MimeIsPngOnlyWhenTheTextSaysSo) {
  struct Case {
    const char* cover;
    std::optional<std::string> mime;
  };
  // Only image/png gives PNG; another or empty type falls back to JPEG, and a prefix that is not
  // exactly data: with ;base64, before valid data gives no cover.
  const Case cases[] = {
      {"data:image/png;base64,YWI=", "image/png"},
      {"data:image/webp;base64,YWI=", "image/jpeg"},
      {"data:;base64,YWI=", "image/jpeg"},
      {"data:image/png;base64,YWI", std::nullopt},   // broken base64: no cover
      {"data:image/png;base64;YWI=", std::nullopt},  // no comma
      {"DATA:image/png;base64,YWI=", std::nullopt},
      {"data:", std::nullopt},
  };
  for (const auto& c : cases) {
    auto cover = decode_cover(c.cover);
    EXPECT_EQ(cover ? std::optional(cover->mime) : std::nullopt, c.mime) << c.cover;
  }
}

TEST(ImageFile, MimeFollowsTheExtensionOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"png", "image/png"}, {"gif", "image/gif"}, {"webp", "image/webp"}, {"jpg", "image/jpeg"}, {"", "image/jpeg"}};
  for (const auto& [ext, mime] : cases) EXPECT_EQ(image_mime_for_ext(ext), mime);
  EXPECT_EQ(image_data_url("/no/such/cover.png").error(), "File not found");
}

}  // namespace
}  // namespace calyphon::metadata
