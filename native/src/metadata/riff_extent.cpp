/*
 * Walks a WAV or AIFF file's chunks from byte 12 as TagLib walks them and refuses the file when
 * the walk stops short with non-zero bytes left after it, when the header is not its type's, or
 * when no audio chunk was passed. Each chunk header is read in the file's byte order (big-endian
 * for AIFF). The bytes after the last whole chunk are scanned by `only_zeros`.
 */
#include "metadata/riff_extent.h"

namespace calyphon::metadata {
namespace {

using TagLib::ByteVector;

constexpr unsigned kChunkHeader = 8;
constexpr unsigned kZeroScan = 64 * 1024;

// TagLib's test for a chunk id: four printable ASCII characters.
bool valid_chunk_name(const ByteVector& name) {
  if (name.size() != 4) return false;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 127) return false;
  }
  return true;
}

// Reads in 64 KiB blocks from `from`; an empty read before `to` counts as non-zero, so a file that
// ends early fails.
bool only_zeros(TagLib::File& file, long from, long to) {
  file.seek(from);
  for (long at = from; at < to;) {
    const ByteVector block = file.readBlock(kZeroScan);
    if (block.isEmpty()) return false;
    for (const char c : block) {
      if (c != 0) return false;
    }
    at += block.size();
  }
  return true;
}

}  // namespace

Status check_riff_extent(TagLib::File& file, FileType type) {
  if (type != FileType::Wav && type != FileType::Aiff) return Ok{};
  const bool big_endian = type == FileType::Aiff;
  file.seek(0);
  const ByteVector head = file.readBlock(12);
  const bool ours = head.size() == 12 &&
                    (big_endian ? head.startsWith("FORM") && (head.containsAt("AIFF", 8) || head.containsAt("AIFC", 8))
                                : head.startsWith("RIFF") && head.containsAt("WAVE", 8));
  if (!ours) return Error{"The file could not be read as audio of its type"};

  const long length = file.length();
  const ByteVector audio_id = big_endian ? "SSND" : "data";
  bool audio = false;
  long offset = 12;
  // The walk breaks at an invalid name or at a chunk that claims more bytes than remain, leaving
  // `offset` at that chunk's header.
  while (offset + kChunkHeader <= length) {
    file.seek(offset);
    const ByteVector name = file.readBlock(4);
    const long size = file.readBlock(4).toUInt(big_endian);
    if (!valid_chunk_name(name) || offset + kChunkHeader + size > length) break;
    audio = audio || name == audio_id;
    offset += kChunkHeader + size;
    // A chunk of size 5 at offset 12 ends at 25; the byte at 25 is skipped if it is zero or if
    // bytes 26 to 29 are a valid chunk name.
    if (offset % 2 != 0) {
      // A pad byte, where it is zero or a chunk follows it (TagLib's rule).
      file.seek(offset);
      const ByteVector pad = file.readBlock(1 + 4);
      if (pad.size() >= 1 && (pad[0] == 0 || valid_chunk_name(pad.mid(1)))) ++offset;
    }
  }
  // If the walk stops at 1000 in a 2000-byte file, bytes 1000 to 1999 must all be zero.
  if (offset < length && !only_zeros(file, offset, length)) {
    return Error{
        "The file is damaged: its chunks do not reach its end (it may have been cut short), and a save would "
        "leave audio outside them. The file was left as it was"};
  }
  // Checked after the extent, so a damaged file gets the damage message even when it has no audio
  // chunk.
  if (!audio) return Error{"The file could not be read as audio of its type"};
  return Ok{};
}

}  // namespace calyphon::metadata
