/*
 * Turns CUE sheet text into tracks in two passes. cue_indexes walks the lines once, holding the
 * current FILE and the sheet's and current track's PERFORMER and TITLE as running state, and emits
 * one CueIndex per "INDEX 01" line. cue_tracks then gets each entry's audio through the caller's
 * ReadAudio and sets each track's end and duration from the next kept entry's start in the same
 * file.
 */
#include "metadata/playlist/cue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "files/path_parts.h"
#include "metadata/playlist/playlist_text.h"
#include "metadata/text.h"

namespace calyphon::metadata {
namespace {

// Parsing is strict. One leading "+" is stripped because from_chars rejects it, and a second "+"
// gives 0. Trailing text also gives 0, so "12x" is 0, not 12.
double number_or_zero(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.starts_with('+')) return 0;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

// Seconds as a whole count: truncated, 0 for negative or NaN, saturated at the top.
std::uint64_t whole_seconds(double seconds) {
  // Written as a negated comparison so that NaN, which fails every comparison, also gives 0.
  if (!(seconds > 0)) return 0;
  // Casting a double at or above 2^64 to uint64 is undefined, so that range is capped first; this
  // literal rounds to 2^64 as a double.
  if (seconds >= 18446744073709551615.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(seconds);
}

// The value of PERFORMER or TITLE: trimmed, then every double quote at either end removed.
std::string quoted_value(std::string_view rest) {
  rest = trim_unicode(rest);
  while (rest.starts_with('"')) rest.remove_prefix(1);
  while (rest.ends_with('"')) rest.remove_suffix(1);
  return std::string(rest);
}

std::string file_value(std::string_view line, std::string_view rest) {
  // The FILE value is the text between the line's first two double quotes, so FILE "My Song.wav"
  // WAVE keeps its space. Without a closing quote, the first word after FILE is used instead.
  const auto open = line.find('"');
  const auto close = open == std::string_view::npos ? open : line.find('"', open + 1);
  if (close != std::string_view::npos) return std::string(line.substr(open + 1, close - open - 1));
  return std::string(first_word(rest));
}

// An entry with no successor in its file plays to the file's end: the file's length less its start.
void run_to_file_end(Track& track) {
  // Without a known file length there is nothing to subtract from, so the duration stays unknown.
  if (!track.duration) return;
  const std::uint64_t start = whole_seconds(track.start_time.value_or(0));
  // For a 300-second file whose last entry starts at 241.6 s, whole_seconds gives 241 and the
  // duration is 59. A start past the end gives 0 rather than wrapping around.
  track.duration = *track.duration > start ? *track.duration - start : 0;
}

}  // namespace

double cue_time(std::string_view text) {
  std::vector<std::string_view> parts;
  // Splits at every colon, so "1:02:03:04" has four parts and yields 0.
  for (std::size_t from = 0;;) {
    const auto colon = text.find(':', from);
    parts.push_back(text.substr(from, colon == std::string_view::npos ? colon : colon - from));
    if (colon == std::string_view::npos) break;
    from = colon + 1;
  }
  if (parts.size() != 3) return 0;
  // For example, "03:20:15" gives 3*60 + 20 + 15/75 = 200.2 seconds.
  return number_or_zero(parts[0]) * 60 + number_or_zero(parts[1]) + number_or_zero(parts[2]) / 75;
}

std::vector<CueIndex> cue_indexes(std::string_view text) {
  std::vector<CueIndex> indexes;
  std::string file;
  std::optional<std::string> sheet_performer, sheet_title, track_performer, track_title;
  std::uint32_t track_counter = 0;  // read as signed 32 bits; unsigned so that it wraps cleanly
  bool in_track = false;
  for (std::string_view line : playlist_lines(text)) {
    // "FILE " is the shortest keyword prefix checked, at five bytes, so any shorter line cannot
    // match and is skipped.
    if (line.size() < 5) continue;
    if (line.starts_with("FILE ")) {
      file = file_value(line, line.substr(5));
    } else if (line.starts_with("PERFORMER ")) {
      (in_track ? track_performer : sheet_performer) = quoted_value(line.substr(10));
    } else if (line.starts_with("TITLE ")) {
      (in_track ? track_title : sheet_title) = quoted_value(line.substr(6));
    } else if (line.starts_with("TRACK ")) {
      // N counts the TRACK lines seen so far, not the number written after TRACK, so a sheet whose
      // first track is "TRACK 05" names it "Track 1".
      ++track_counter;
      // A track without its own TITLE or PERFORMER therefore falls back to "Track N" and the
      // sheet's PERFORMER, never to the previous track's values.
      track_performer.reset();
      track_title.reset();
      in_track = true;
    } else if (line.starts_with("INDEX 01 ")) {
      // Only "INDEX 01" starts an entry; other index lines are ignored.
      CueIndex index;
      index.file = file;
      index.name = track_title ? *track_title : "Track " + std::to_string(static_cast<std::int32_t>(track_counter));
      index.artist = track_performer ? track_performer : sheet_performer;
      index.album = sheet_title;
      // For example, "INDEX 01 00:02:00" starts the entry at 2 seconds into its file.
      index.start = cue_time(trim_unicode(line.substr(9)));
      indexes.push_back(std::move(index));
    }
  }
  return indexes;
}

std::vector<Track> cue_tracks(const std::vector<CueIndex>& indexes, const std::string& folder, const ReadAudio& read) {
  std::vector<Track> tracks;
  std::string last_file;
  for (const CueIndex& index : indexes) {
    const std::string audio = files::join_path(folder, index.file);
    auto track = read(audio);
    // A missing file skips the rest of the loop, last_file included, so the previous track is
    // closed later by the next kept entry.
    if (!track) continue;
    track->name = index.name;
    track->artist = index.artist;
    track->album = index.album;
    track->start_time = index.start;
    if (!tracks.empty()) {
      Track& previous = tracks.back();
      if (last_file == audio) {
        // Same file: the previous track ends where this one begins. Starts of 0 and 185.4 give it
        // end_time 185.4 and duration 185.
        previous.end_time = index.start;
        previous.duration = whole_seconds(index.start - *previous.start_time);
      } else {
        // The next entry starts in another file, so its start says nothing about this one's end.
        run_to_file_end(previous);
      }
    }
    tracks.push_back(std::move(*track));
    last_file = audio;
  }
  // The last kept track has no successor at all, so it runs to its file's end.
  if (!tracks.empty()) run_to_file_end(tracks.back());
  return tracks;
}

}  // namespace calyphon::metadata
