#include "metadata/update.h"

#include <mutex>

#include <taglib/apetag.h>
#include <taglib/mpegfile.h>

#include "common/os_error.h"
#include "files/file_io.h"
#include "files/file_replace.h"
#include "files/path_parts.h"
#include "metadata/ape_item_order.h"
#include "metadata/cover.h"
#include "metadata/descriptor_stream.h"
#include "metadata/file_types.h"
#include "metadata/id3v2_extent.h"
#include "metadata/id3v2_reading_fix.h"
#include "metadata/id3v2_write.h"
#include "metadata/media_paths.h"
#include "metadata/primary_tag.h"
#include "metadata/riff_extent.h"
#include "metadata/tag_limits.h"
#include "metadata/taglib_text.h"

namespace calyphon::metadata {
namespace {

using namespace TagLib;

// ID3v2.4 only: no ID3v1 or APE tag is created and the file's other tags stay as they are.
bool save_id3v2_only(MPEG::File& file) {
  return file.save(MPEG::File::ID3v2, File::StripNone, ID3v2::v4, File::DoNotDuplicate);
}

// TagLib reports success also where it found nowhere to put the tag and wrote nothing; a save is
// only taken as done when the file reads back with a title (where it was given one).
Status check_written(FileType type, IOStream& stream, bool titled) {
  if (!titled) return Ok{};
  stream.seek(0);  // TagLib reads a RIFF file from where the stream stands
  const auto file = open_tag_file(type, &stream);
  const Tag* tag = file && file->isValid() ? primary_tag(*file, type, false) : nullptr;
  if (tag == nullptr || tag->title().isEmpty()) return Error{"The tag could not be written to the file"};
  return Ok{};
}

Status write_mp3(IOStream& stream, const Track& track) {
  MPEG::File file(&stream, ID3v2::FrameFactory::instance(), false);
  if (!file.isValid()) return Error{"The file could not be read as MPEG audio"};
  if (auto whole = check_id3v2_extent(file); !whole) return whole;
  // A missing tag gives way to a fresh one holding only what this save writes.
  write_id3v2_frames(*file.ID3v2Tag(true), track);
  if (auto fits = check_tag_limits(file, FileType::Mpeg); !fits) return fits;
  const bool titled = !file.ID3v2Tag()->title().isEmpty();
  if (!save_id3v2_only(file)) return Error{"The ID3v2 tag could not be written"};
  return check_written(FileType::Mpeg, stream, titled);
}

Status write_primary_tag(FileType type, IOStream& stream, const Track& track) {
  const auto file = open_tag_file(type, &stream);
  if (!file || !file->isValid()) return Error{"The file could not be read as audio of its type"};
  auto* mpeg = dynamic_cast<MPEG::File*>(file.get());
  if (mpeg != nullptr) {
    if (auto whole = check_id3v2_extent(*mpeg); !whole) return whole;
  }
  if (auto whole = check_riff_extent(*file, type); !whole) return whole;
  Tag* tag = primary_tag(*file, type, true);
  if (tag == nullptr) return Error{"Could not find or create a valid tag for this file."};
  tag->setTitle(from_utf8(track.name));
  if (track.artist) tag->setArtist(from_utf8(*track.artist));
  if (track.album) tag->setAlbum(from_utf8(*track.album));
  if (track.lyrics) set_lyrics(*tag, *track.lyrics);
  if (track.cover) {
    if (auto cover = decode_cover(*track.cover)) set_front_cover(*file, type, *tag, *cover);
  }
  if (auto fits = check_tag_limits(*file, type); !fits) return fits;
  const bool titled = !tag->title().isEmpty();
  const bool saved = mpeg != nullptr ? save_id3v2_only(*mpeg) : file->save();
  if (!saved) return Error{"The tag could not be written to the file"};
  // TagLib writes APE items sorted by name; readers show the first picture, so the new front
  // cover is put first, as it is in the other formats.
  if (track.cover && dynamic_cast<APE::Tag*>(tag) != nullptr) move_ape_item_first(*file, "Cover Art (Front)");
  return check_written(type, stream, titled);
}

}  // namespace

Status update_metadata(const std::string& path, const Track& track) {
  const std::string ext = lower_extension(path);
  const auto type = file_type_for_ext(ext);
  if (!type) return Error{"No format could be determined from the provided file"};

  // Saves run on the worker threads; one at a time, so a second save of a file builds on the
  // first instead of finding the file changed under it.
  static std::mutex saving;
  const std::lock_guard lock(saving);
  const Status written = files::edit_file(path, [&](int fd) -> Status {
    DescriptorStream stream(fd, path);
    Id3v2ReadingFix fixed(stream);
    const Status edited = ext == "mp3" ? write_mp3(fixed, track) : write_primary_tag(*type, fixed, track);
    if (stream.error() != 0) return os_error(stream.error());
    return edited;
  });
  if (!written) return written;

  // Only a lyrics file the user already keeps is rewritten; its failure does not undo the save.
  // Anything but a regular file there (a folder, a FIFO, a device) is passed over unopened.
  const std::string sidecar = sidecar_path(path);
  if (files::is_regular_file(sidecar)) (void)files::replace_file(sidecar, track.lyrics.value_or(""));
  return Ok{};
}

}  // namespace calyphon::metadata
