/*
 * Reads the playlist's text and picks a format by lower-cased extension, resolving each entry
 * against the playlist's folder. M3U and PLS paths are filtered first and then read together by
 * extract_listed_files, which keeps their order. CUE entries go one at a time through cue_tracks,
 * with extract_metadata as the reader.
 */
#include "metadata/playlist/playlist_load.h"

#include "files/file_io.h"
#include "files/path_parts.h"
#include "metadata/extract.h"
#include "metadata/folder_scan.h"
#include "metadata/listed_files.h"
#include "metadata/media_paths.h"
#include "metadata/playlist/cue.h"
#include "metadata/playlist/m3u.h"
#include "metadata/playlist/pls.h"
#include "metadata/text_file.h"

namespace calyphon::metadata {
namespace {

std::vector<Track> load_m3u(std::string_view text, const std::string& folder) {
  std::vector<ListedFile> files;
  for (const std::string& entry : m3u_entries(text)) {
    ListedFile file{files::join_path(folder, entry), {}};
    // Only entries that pass is_playable_file are kept.
    if (is_playable_file(file.path, file.status)) files.push_back(std::move(file));
  }
  return extract_listed_files(files);
}

// PLS entries need only be files: the format names them deliberately, so no extension test.
std::vector<Track> load_pls(std::string_view text, const std::string& folder) {
  std::vector<ListedFile> files;
  std::vector<std::optional<std::string>> titles;
  for (const PlsEntry& entry : pls_entries(text)) {
    ListedFile file{files::join_path(folder, entry.file), {}};
    if (!files::is_regular_file(file.path, file.status)) continue;
    files.push_back(std::move(file));
    // Titles are pushed in step with files, so titles[i] belongs to files[i] and, because
    // extract_listed_files keeps the order, to tracks[i].
    titles.push_back(entry.title);
  }
  std::vector<Track> tracks = extract_listed_files(files);
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    // A PLS title replaces the name read from the file; without one, the file's own name stays.
    if (titles[i]) tracks[i].name = *titles[i];
  }
  return tracks;
}

std::vector<Track> load_cue(std::string_view text, const std::string& folder) {
  return cue_tracks(cue_indexes(text), folder, [](const std::string& path) -> std::optional<Track> {
    // Only existence is checked here, so a CUE FILE may name any file; a missing one drops its
    // entry.
    if (!files::path_exists(path)) return std::nullopt;
    return extract_metadata(path, CoverForm::Link);
  });
}

}  // namespace

Result<std::vector<Track>> load_playlist(const std::string& path) {
  auto text = read_utf8_file(path);
  if (!text) return Error{text.error()};
  const std::string folder = files::parent_dir(path).value_or("");
  const std::string ext = lower_extension(path);
  // Any other extension, "m3u" among them, is read as M3U.
  if (ext == "pls") return load_pls(text.value(), folder);
  if (ext == "cue") return load_cue(text.value(), folder);
  return load_m3u(text.value(), folder);
}

}  // namespace calyphon::metadata
