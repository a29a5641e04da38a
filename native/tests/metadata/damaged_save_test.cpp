// Every format the program saves, tagged, then damaged the ways downloads and disks damage files:
// cut short, header bytes flipped, junk between the tag and the audio. A save either refuses with
// a text and leaves the file byte for byte as it was, or says it saved and did: the title reads
// back, FFmpeg decodes the same samples as before and every other tag is as it was.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include "fixtures.h"
#include "metadata/extract.h"
#include "metadata/file_types.h"
#include "metadata/primary_tag.h"
#include "metadata/update.h"

namespace calyphon::metadata {
namespace {

using test::TempDir;

const Track kTags{.name = "Old", .artist = "Artist", .album = "Album", .lyrics = "la la"};

std::uint32_t declared_size(const std::string& b) {
  return (std::uint32_t(b[6]) << 21) | (std::uint32_t(b[7]) << 14) | (std::uint32_t(b[8]) << 7) | std::uint32_t(b[9]);
}

struct Form {
  std::string label, format, ext;
  // Turns the untagged tone at the path into the form's tagged file.
  std::function<void(const std::string& path)> tag;
};

void tag_by_saving(const std::string& path) { ASSERT_TRUE(update_metadata(path, kTags)) << path; }

void tag_as_id3v23(const std::string& path) {
  TagLib::MPEG::File file(path.c_str());
  auto* tag = file.ID3v2Tag(true);
  tag->setTitle("Old");
  tag->setArtist("Artist");
  tag->setAlbum("Album");
  ASSERT_TRUE(file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v3));
}

std::vector<Form> forms() {
  // FFmpeg's MP3 files begin with a tag naming the encoder; these forms start from the audio alone.
  const auto audio_only = [](const std::string& path) {
    const std::string bytes = test::read_file(path);
    return bytes.starts_with("ID3") ? bytes.substr(10 + declared_size(bytes)) : bytes;
  };
  const auto handmade = [audio_only](test::HandmadeId3v2 form) {
    return [form, audio_only](const std::string& path) {
      test::write_file(path, test::handmade_id3v2_tag(form) + audio_only(path));
    };
  };
  return {
      {"MP3, ID3v2.4", "mp3", "mp3", tag_by_saving},
      {"MP3, ID3v2.3", "mp3", "mp3", tag_as_id3v23},
      {"MP3, ID3v2.3 with an extended header", "mp3", "mp3", handmade({.extended = true})},
      {"MP3, ID3v2.3 with an extended header and CRC", "mp3", "mp3", handmade({.extended = true, .crc = true})},
      {"MP3, ID3v2.3 unsynchronised", "mp3", "mp3", handmade({.unsynchronised = true})},
      {"MP3, ID3v2.4 with a footer", "mp3", "mp3", handmade({.version = 4, .footer = true})},
      {"MP3, ID3v2.2", "mp3", "mp3", handmade({.version = 2})},
      {"MP3, untagged", "mp3", "mp3",
       [audio_only](const std::string& path) { test::write_file(path, audio_only(path)); }},
      {"MP2", "mp2", "mp2", tag_by_saving},
      {"ADTS AAC", "aac", "aac", tag_by_saving},
      {"FLAC", "flac", "flac", tag_by_saving},
      {"Ogg Vorbis", "ogg", "ogg", tag_by_saving},
      {"Opus", "opus", "opus", tag_by_saving},
      {"Speex", "spx", "spx", tag_by_saving},
      {"M4A AAC", "m4a", "m4a", tag_by_saving},
      {"M4A ALAC", "alac", "m4a", tag_by_saving},
      {"WAV", "wav", "wav", tag_by_saving},
      {"AIFF", "aiff", "aiff", tag_by_saving},
      {"WavPack", "wv", "wv", tag_by_saving},
  };
}

struct Damage {
  std::string label;
  std::function<void(std::string& bytes)> apply;
  bool must_save = false;  // what plays is whole, so a refusal is wrong too
};

// Bytes that are no audio of any of the formats: no MPEG or ADTS sync among them.
std::string junk(std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += static_cast<char>('a' + i * 7 % 26);
  return out;
}

std::vector<Damage> damages() {
  std::vector<Damage> out = {{"no damage", [](std::string&) {}, true}};
  for (const std::size_t keep : {0ul, 6ul, 12ul, 200ul})
    out.push_back({"cut to " + std::to_string(keep) + " bytes", [keep](std::string& b) { b.resize(keep); }});
  for (const int percent : {40, 60, 90})
    out.push_back({"cut to " + std::to_string(percent) + " %",
                   [percent](std::string& b) { b.resize(b.size() * static_cast<std::size_t>(percent) / 100); }});
  for (const std::size_t at : {5ul, 9ul, 13ul, 20ul, 30ul, 40ul, 60ul})
    out.push_back({"byte " + std::to_string(at) + " flipped", [at](std::string& b) { b[at] ^= 0x5A; }});
  // After an ID3v2 tag's declared end, where players look for the audio; others stay whole.
  const auto after_tag = [](std::string inserted) {
    return [inserted](std::string& b) {
      if (b.starts_with("ID3")) b.insert(10 + declared_size(b) + (b[5] & 0x10 ? 10 : 0), inserted);  // past a footer
    };
  };
  out.push_back({"300 junk bytes after a leading ID3v2 tag", after_tag(junk(300)), true});
  out.push_back({"128 junk bytes after a leading ID3v2 tag", after_tag(junk(128)), true});
  out.push_back({"70,000 zero bytes after a leading ID3v2 tag", after_tag(std::string(70000, '\0')), true});
  out.push_back({"1,000 bytes of noise", [](std::string& b) { b = junk(1000); }});
  return out;
}

// Every text item of the primary tag but the title; none where TagLib cannot read the file.
TagLib::PropertyMap other_tags(const std::string& path, const std::string& ext) {
  const auto type = file_type_for_ext(ext);
  const auto file = open_tag_file(*type, path.c_str(), false);
  const TagLib::Tag* tag = file && file->isValid() ? primary_tag(*file, *type, false) : nullptr;
  if (tag == nullptr) return {};
  TagLib::PropertyMap properties = tag_properties(*tag);
  properties.erase("TITLE");
  return properties;
}

// The items of `before` that `after` lacks or holds otherwise, as text; empty when none.
std::string lost(const TagLib::PropertyMap& before, const TagLib::PropertyMap& after) {
  std::string out;
  for (const auto& [key, values] : before) {
    if (!after.contains(key) || after[key] != values)
      out += key.to8Bit(true) + "=" + values.toString(", ").to8Bit(true) + "; ";
  }
  return out;
}

void PrintTo(const Form& form, std::ostream* out) { *out << form.label; }

class DamagedFiles : public ::testing::TestWithParam<Form> {};

TEST_P(DamagedFiles, ASaveRefusesAndKeepsTheFileOrKeepsAudioAndTags) {
  const Form& form = GetParam();
  TempDir dir;
  const std::string tagged = dir.file("tagged." + form.ext);
  test::make_audio(form.format, tagged, 1);
  form.tag(tagged);
  const std::string whole = test::read_file(tagged);
  for (const Damage& damage : damages()) {
    const std::string what = form.label + ", " + damage.label;
    std::string bytes = whole;
    damage.apply(bytes);
    const std::string path = dir.file("damaged." + form.ext);
    test::write_file(path, bytes);
    const TagLib::PropertyMap tags = other_tags(path, form.ext);

    const Status saved = update_metadata(path, Track{.path = path, .name = "Saved"});
    if (!saved) {
      EXPECT_FALSE(damage.must_save) << what << ": refused (" << saved.error() << ")";
      EXPECT_FALSE(saved.error().empty()) << what;
      EXPECT_TRUE(test::read_file(path) == bytes) << what << ": refused (" << saved.error() << ") but changed";
      continue;
    }
    EXPECT_EQ(extract_metadata(path).name, "Saved") << what << ": saved, but the title does not read back";
    EXPECT_EQ(lost(tags, other_tags(path, form.ext)), "") << what << ": saved, but these tags were lost";
    const std::string before = dir.file("before." + form.ext);
    test::write_file(before, bytes);
    // A file that played nothing before (a page whose check sum broke, say) loses nothing: a
    // save may well make it play.
    const std::string played = test::decoded_samples(before);
    EXPECT_TRUE(played.empty() || test::decoded_samples(path) == played) << what << ": saved, but the audio changed";
  }
}

INSTANTIATE_TEST_SUITE_P(EverySavedFormat, DamagedFiles, ::testing::ValuesIn(forms()),
                         [](const ::testing::TestParamInfo<Form>& param) {
                           std::string name;
                           for (const char c : param.param.label) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace calyphon::metadata
