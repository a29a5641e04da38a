#pragma once
// CUE sheets: every "INDEX 01" line starts an entry inside the current FILE, named by its
// track's TITLE (or "Track N") and performed by the track's or the sheet's PERFORMER.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "metadata/track.h"

namespace calyphon::metadata {

struct CueIndex {
  std::string file;  // as written after FILE, not yet resolved
  std::string name;
  std::optional<std::string> artist;
  std::optional<std::string> album;
  double start = 0;  // seconds into the file
};

// "mm:ss:ff" with 75 frames a second; anything but three parts gives 0, an unreadable part counts 0.
double cue_time(std::string_view text);
std::vector<CueIndex> cue_indexes(std::string_view text);

// The sheet's entries as Tracks. `read` gives the Track of a resolved audio path, none when it
// does not exist (the entry is then dropped). An entry ends where the next one in the same file
// starts; the last entry of each file runs to the file's end and has no end time.
using ReadAudio = std::function<std::optional<Track>(const std::string& path)>;
std::vector<Track> cue_tracks(const std::vector<CueIndex>& indexes, const std::string& folder, const ReadAudio& read);

}  // namespace calyphon::metadata
