#pragma once
// Turning files and folders into Tracks. A folder is read one level deep; its tracks come in
// folder order (paths compared lower-cased, byte by byte, stable). Entries that are missing,
// unreadable or not playable audio are skipped without a word. Covers come as links (cover_link.h).

#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/result.h"
#include "metadata/track.h"

namespace calyphon::metadata {

// A regular file (links followed) whose lower-cased extension is playable; the second form also
// gives the file's status, read for the test.
bool is_playable_file(const std::string& path);
bool is_playable_file(const std::string& path, struct stat& status);

void sort_in_folder_order(std::vector<Track>& tracks);

std::vector<Track> scan_tracks(const std::vector<std::string>& paths);
// Fails with "Not directory" when the path is no folder; an unreadable folder gives no tracks.
Result<std::vector<Track>> scan_directory(const std::string& path);
// Whether any path is, or is a folder directly holding, playable audio or a playlist file.
bool check_playable_media(const std::vector<std::string>& paths);

}  // namespace calyphon::metadata
