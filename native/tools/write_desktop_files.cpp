// Install tool: the files that make the installed program known to the desktop, for the
// executable's installed path.
//
//   write_desktop_files <installed executable> <out folder>
//
// Writes <out folder>/com.quillmoor.calyphon.desktop, the same entry the file associations write
// for a running program at that path, and <out folder>/com.quillmoor.calyphon.metainfo.xml, the
// AppStream description software centres list, naming the MIME types the entry opens.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "common/product.h"
#include "desktop/file_associations/desktop_entry.h"
#include "desktop/file_associations/file_types.h"
#include "manifest/identity.h"

namespace fs = std::filesystem;

namespace {

// The description, with @NAME@ fields filled in from the program's own constants.
constexpr std::string_view kMetainfo = R"(<?xml version="1.0" encoding="UTF-8"?>
<component type="desktop-application">
  <id>@ID@</id>
  <metadata_license>CC0-1.0</metadata_license>
  <name>@NAME@</name>
  <summary>@SUMMARY@</summary>
  <developer_name>@DEVELOPER@</developer_name>
  <description>
    <p>
      A desktop music player that decodes, equalises and plays audio gaplessly, reads and writes
      tags, covers, lyrics and playlists, and fits into the desktop.
    </p>
    <ul>
      <li>Plays FLAC, MP3, WAV, M4A and Ogg files, one after the other without a gap</li>
      <li>Opens and saves M3U playlists, and opens PLS playlists and CUE sheets</li>
      <li>A ten-band equaliser with presets and a preamplifier</li>
      <li>Edits the title, artist, album, lyrics and cover of a file</li>
      <li>Shows timed lyrics in step with the music</li>
      <li>Answers the media keys and the desktop's now-playing display</li>
    </ul>
  </description>
  <launchable type="desktop-id">@DESKTOP_ID@</launchable>
  <provides>
    <binary>@BINARY@</binary>
@MEDIA_TYPES@  </provides>
  <content_rating type="oars-1.1" />
  <releases>
    <release version="@VERSION@" date="@DATE@" />
  </releases>
</component>
)";

// Escapes the four characters that are special in XML, so a value can go into element text or a
// quoted attribute; for example "R&B <live>" becomes "R&amp;B &lt;live&gt;". Any other byte is
// copied unchanged.
std::string xml_text(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Fills in the template by replacing each placeholder's first occurrence with its value, in the
// order of the array below.
std::string metainfo_text(const std::string& binary) {
  using namespace calyphon::manifest;
  std::string media_types;
  // Each type is escaped on its own and written as an indented line ending in a newline, because
  // the placeholder sits at the start of the line just before the closing provides tag.
  for (auto type : calyphon::desktop::all_mime_types())
    media_types += "    <mediatype>" + xml_text(type) + "</mediatype>\n";
  // Every value is escaped except the media-type lines, which are markup already built from
  // escaped parts.
  const std::pair<std::string_view, std::string> fields[] = {
      {"@ID@", xml_text(calyphon::kBundleIdentifier)},
      {"@NAME@", xml_text(kProductName)},
      {"@SUMMARY@", xml_text(kPackageDescription)},
      {"@DEVELOPER@", xml_text(kPackageAuthors)},
      {"@DESKTOP_ID@", xml_text(calyphon::desktop::kDesktopId)},
      {"@BINARY@", xml_text(binary)},
      {"@MEDIA_TYPES@", media_types},
      {"@VERSION@", xml_text(kVersion)},
      {"@DATE@", xml_text(CALYPHON_BUILD_DATE)},
  };
  std::string text(kMetainfo);
  // Each placeholder appears once in the template, so replacing only the first occurrence fills
  // all of them.
  for (const auto& [field, value] : fields) text.replace(text.find(field), field.size(), value);
  return text;
}

// Closing before the stream's state is read makes a failure to flush the last bytes show up as a
// failed write.
bool write(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) std::cerr << "write_desktop_files: cannot write " << path << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: write_desktop_files <installed executable> <out folder>\n";
    return 2;
  }
  const fs::path folder = argv[2];
  std::error_code ec;
  // Passing an error code keeps a folder that cannot be made from throwing; that case then shows
  // up as the first write failing.
  fs::create_directories(folder, ec);
  const std::string id = calyphon::kBundleIdentifier;
  // The desktop entry gets the executable's full path, while the description names only its file
  // name as the binary; the && skips the description when the entry could not be written, and the
  // exit status is 1 if either write fails.
  const bool written = write(folder / calyphon::desktop::kDesktopId, calyphon::desktop::desktop_entry_text(argv[1])) &&
                       write(folder / (id + ".metainfo.xml"), metainfo_text(fs::path(argv[1]).filename().string()));
  return written ? 0 : 1;
}
