/*
 * Turns paths into Tracks. A folder is listed once: playable regular files are collected with
 * their status, and every entry name goes into a set. Whether a lyrics file sits beside each track
 * is then a set lookup and needs no file system call. The listed files are extracted together and
 * sorted into folder order. Plain file paths are extracted one by one with cover links. The media
 * check stops at the first media file it finds.
 */
#include "metadata/folder_scan.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>

#include "files/file_io.h"
#include "files/path_parts.h"
#include "metadata/extract.h"
#include "metadata/listed_files.h"
#include "metadata/media_paths.h"
#include "metadata/playable.h"
#include "metadata/text.h"

namespace calyphon::metadata {
namespace {

// Calls `visit` with each entry's path in listing order until it returns false. False when the
// folder cannot be listed.
bool for_each_entry(const std::string& folder, const std::function<bool(const std::string&)>& visit) {
  // The closedir deleter closes the folder on every return path. The function answers true even
  // when visit stopped the listing early.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!visit(files::join_path(folder, name))) break;
  }
  return true;
}

std::vector<Track> folder_tracks(const std::string& folder) {
  std::vector<ListedFile> files;
  std::unordered_set<std::string> listed;
  // Every entry goes into the set, not only playable ones, since a lyrics file is not playable.
  // The set compares joined path strings, so sidecar_path must build its path the same way
  // join_path does.
  for_each_entry(folder, [&](const std::string& entry) {
    ListedFile file{entry, {}};
    if (is_playable_file(entry, file.status)) files.push_back(std::move(file));
    listed.insert(entry);
    return true;
  });
  // A lyrics file lies beside its audio, so the listing answers whether there is one.
  for (ListedFile& file : files) file.lyrics_file_listed = listed.contains(sidecar_path(file.path));
  auto tracks = extract_listed_files(files);
  sort_in_folder_order(tracks);
  return tracks;
}

bool is_media_file(const std::string& path) {
  if (!files::is_regular_file(path)) return false;
  const std::string ext = lower_extension(path);
  return is_playable_ext(ext) || is_playlist_ext(ext);
}

}  // namespace

bool is_playable_file(const std::string& path, struct stat& status) {
  // The extension is tested first, so an entry with another extension costs no stat call.
  return is_playable_ext(lower_extension(path)) && files::is_regular_file(path, status);
}

bool is_playable_file(const std::string& path) {
  struct stat status {};
  return is_playable_file(path, status);
}

void sort_in_folder_order(std::vector<Track>& tracks) {
  std::vector<std::pair<std::string, Track>> keyed;
  keyed.reserve(tracks.size());
  for (Track& track : tracks) keyed.emplace_back(unicode_lower(track.path), std::move(track));
  // Each key is lower-cased once, before sorting. The keys compare byte by byte, and equal keys
  // keep their input order: "a.mp3" comes before "B.mp3", while "A.mp3" and "a.mp3" stay in
  // listing order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) tracks[i] = std::move(keyed[i].second);
}

std::vector<Track> scan_tracks(const std::vector<std::string>& paths) {
  std::vector<Track> tracks;
  for (const std::string& path : paths) {
    if (files::is_directory(path)) {
      // Each folder's tracks are sorted within that folder only; results are appended in the order
      // the paths are given, with no sort across them.
      auto inside = folder_tracks(path);
      std::move(inside.begin(), inside.end(), std::back_inserter(tracks));
    } else if (is_playable_file(path)) {
      tracks.push_back(extract_metadata(path, CoverForm::Link));
    }
  }
  return tracks;
}

Result<std::vector<Track>> scan_directory(const std::string& path) {
  if (!files::is_directory(path)) return Error{"Not directory"};
  return folder_tracks(path);
}

bool check_playable_media(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    if (files::is_regular_file(path)) {
      if (is_media_file(path)) return true;
    } else if (files::is_directory(path)) {
      bool found = false;
      // The lambda returns false once an entry is a media file, which ends the listing.
      // is_media_file needs a regular file, so subfolders are never entered.
      for_each_entry(path, [&](const std::string& entry) { return !(found = is_media_file(entry)); });
      if (found) return true;
    }
  }
  return false;
}

}  // namespace calyphon::metadata
