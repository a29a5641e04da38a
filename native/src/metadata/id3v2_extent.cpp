#include "metadata/id3v2_extent.h"

#include <taglib/id3v2header.h>
#include <taglib/mpegheader.h>

namespace calyphon::metadata {
namespace {

using namespace TagLib;

// How far past the tag zero padding is looked through before the audio must begin.
constexpr unsigned long kPaddingWindow = 64 * 1024;

// Whether an ADTS frame header begins at `bytes`: a 12-bit sync, then layer 0.
bool adts_frame(const ByteVector& bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         (static_cast<unsigned char>(bytes[1]) & 0xF6) == 0xF0;
}

}  // namespace

Status check_id3v2_extent(File& file, FileType type) {
  if (type != FileType::Mpeg && type != FileType::Aac) return Ok{};
  file.seek(0);
  const ByteVector head = file.readBlock(ID3v2::Header::size());
  if (head.size() < ID3v2::Header::size() || !head.startsWith(ID3v2::Header::fileIdentifier())) return Ok{};
  const ID3v2::Header header(head);
  const long length = file.length();
  const long end = static_cast<long>(header.completeTagSize());
  if (end > length) {
    return Error{
        "The file's ID3v2 tag is damaged: it claims more bytes than the file holds. The file was left as it was"};
  }
  file.seek(end);
  const ByteVector after = file.readBlock(kPaddingWindow);
  unsigned int zeros = 0;
  while (zeros < after.size() && after[zeros] == 0) ++zeros;
  if (zeros == after.size() && end + static_cast<long>(zeros) == length) return Ok{};  // no audio at all
  const long audio = end + static_cast<long>(zeros);
  const ByteVector start = after.mid(zeros, 4);
  const bool begins = start.startsWith(ID3v2::Header::fileIdentifier()) ||  // a second tag, kept as it is
                      (type == FileType::Aac ? adts_frame(start) : MPEG::Header(&file, audio, true).isValid());
  if (!begins) {
    return Error{
        "The file's ID3v2 tag is damaged: the audio does not begin where it ends. The file was left as it was"};
  }
  return Ok{};
}

}  // namespace calyphon::metadata
