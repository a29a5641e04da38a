/*
 * Static tables that map the player's eight extensions to type identifiers, and those identifiers
 * to MIME types; every lookup is a linear scan over the table.
 */
#include "desktop/file_associations/file_types.h"

#include <glib.h>

#include <array>

#include "metadata/text.h"

namespace calyphon::desktop {
namespace {

constexpr std::string_view kFlac[] = {"audio/flac", "audio/x-flac"};
constexpr std::string_view kMp3[] = {"audio/mpeg", "audio/mp3"};
constexpr std::string_view kWav[] = {"audio/x-wav", "audio/wav", "audio/vnd.wave"};
constexpr std::string_view kM4a[] = {"audio/mp4", "audio/x-m4a"};
constexpr std::string_view kOgg[] = {"audio/ogg", "audio/x-vorbis+ogg"};
constexpr std::string_view kM3u[] = {"audio/x-mpegurl", "audio/mpegurl"};
constexpr std::string_view kPls[] = {"audio/x-scpls"};
constexpr std::string_view kCue[] = {"application/x-cue"};

// The same MIME types as the per-type arrays, in the table's order, joined into one list for the
// desktop entry's MimeType line.
constexpr std::string_view kAllMime[] = {"audio/flac",    "audio/x-flac",  "audio/mpeg",         "audio/mp3",
                                         "audio/x-wav",   "audio/wav",     "audio/vnd.wave",     "audio/mp4",
                                         "audio/x-m4a",   "audio/ogg",     "audio/x-vorbis+ogg", "audio/x-mpegurl",
                                         "audio/mpegurl", "audio/x-scpls", "application/x-cue"};

// mime_types views one of the arrays above; all of them have static storage, so every span handed
// out stays valid for the whole run.
struct FileType {
  std::string_view extension;
  std::string_view uti;
  std::span<const std::string_view> mime_types;
};

constexpr FileType kTypes[] = {
    {".flac", "org.xiph.flac", kFlac},
    {".mp3", "public.mp3", kMp3},
    {".wav", "com.microsoft.waveform-audio", kWav},
    {".m4a", "public.mpeg-4-audio", kM4a},
    {".ogg", "org.xiph.ogg-audio", kOgg},
    {".m3u", "public.m3u", kM3u},
    {".pls", "com.apple.pls-playlist", kPls},
    {".cue", "com.apple.cue-playlist", kCue},
};

}  // namespace

std::optional<std::string> ext_to_uti(std::string_view extension) {
  // Text that is not valid UTF-8 matches no type and never reaches the lowering.
  if (!g_utf8_validate(extension.data(), static_cast<gssize>(extension.size()), nullptr)) return std::nullopt;
  const std::string lower = metadata::unicode_lower(extension);
  // The match includes the dot and is exact after lowering: ".MP3" gives "public.mp3", while "mp3"
  // gives none.
  for (const auto& type : kTypes)
    if (type.extension == lower) return std::string(type.uti);
  return std::nullopt;
}

std::span<const std::string_view> mime_types_of(std::string_view uti) {
  for (const auto& type : kTypes)
    if (type.uti == uti) return type.mime_types;
  return {};
}

std::span<const std::string_view> all_mime_types() { return kAllMime; }

}  // namespace calyphon::desktop
