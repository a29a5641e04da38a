#include "commands/library/library_commands.h"

#include "files/file_io.h"
#include "files/path_parts.h"
#include "files/regular_file.h"
#include "metadata/extract.h"
#include "metadata/folder_scan.h"
#include "metadata/image_file.h"
#include "metadata/text_file.h"
#include "metadata/track_json.h"
#include "metadata/update.h"

namespace calyphon::commands {

using files::path_exists;

namespace {

// A path that exists but is a FIFO, a device or a socket is refused rather than opened; a
// folder is no file either but still reads as a track of its name alone. When the system has
// no descriptor or memory left the command says so, where reading on would answer a track that
// looks empty.
Status readable_as_track(const std::string& path) {
  if (files::is_directory(path)) return Ok{};
  int code = 0;
  auto file = files::open_regular_file(path, &code);
  if (!file && (file.error() == files::kNotRegularFile || files::is_resource_exhaustion(code))) {
    return Error{file.error()};
  }
  return Ok{};
}

}  // namespace

Result<Json> get_track_metadata(const std::string& path) {
  if (!path_exists(path)) return Error{"File not found"};
  if (auto readable = readable_as_track(path); !readable) return Error{readable.error()};
  return metadata::track_to_json(metadata::extract_metadata(path));
}

Status save_track_metadata(shell::App& app, const std::string& path, const metadata::Track& update) {
  if (!path_exists(path)) return Error{"File not found"};
  if (auto regular = files::check_regular_file(path); !regular) return regular;
  if (auto saved = metadata::update_metadata(path, update); !saved) return saved;
  app.emit("metadata-updated", metadata::track_to_json(update));
  return Ok{};
}

Json scan_tracks(const std::vector<std::string>& paths) {
  return metadata::tracks_to_json(metadata::scan_tracks(paths));
}

Result<Json> scan_directory(const std::string& path) {
  auto tracks = metadata::scan_directory(path);
  if (!tracks) return Error{tracks.error()};
  return metadata::tracks_to_json(std::move(tracks).value());
}

Result<Json> get_parent_dir(const std::string& path) {
  auto parent = files::parent_dir(path);
  if (!parent) return Error{"Could not determine parent directory"};
  return Json(*parent);
}

Result<Json> read_text_file(const std::string& path) {
  if (!path_exists(path)) return Error{"File not found"};
  auto text = metadata::read_utf8_file(path);
  if (!text) return Error{text.error()};
  return Json(std::move(text).value());
}

Result<Json> get_image_base64(const std::string& path) {
  auto url = metadata::image_data_url(path);
  if (!url) return Error{url.error()};
  return Json(std::move(url).value());
}

bool check_playable_media(const std::vector<std::string>& paths) { return metadata::check_playable_media(paths); }

}  // namespace calyphon::commands
