#include "metadata/id3v2_extent.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/commentsframe.h>
#include <taglib/id3v2extendedheader.h>
#include <taglib/id3v2frame.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2synchdata.h>
#include <taglib/id3v2tag.h>
#include <taglib/textidentificationframe.h>
#include <taglib/unsynchronizedlyricsframe.h>

namespace calyphon::metadata {
namespace {

using namespace TagLib;

const char* const kUnreadable =
    "The file's ID3v2 tag is damaged: part of it cannot be read, and a save would lose it. The file was left as it "
    "was";

// A frame whose text encoding byte is none of the four: TagLib reads its text as nothing and would
// write it back as other bytes.
bool unknown_encoding(const ID3v2::Frame& frame) {
  String::Type encoding = String::Latin1;
  if (auto* text = dynamic_cast<const ID3v2::TextIdentificationFrame*>(&frame))
    encoding = text->textEncoding();
  else if (auto* comment = dynamic_cast<const ID3v2::CommentsFrame*>(&frame))
    encoding = comment->textEncoding();
  else if (auto* lyrics = dynamic_cast<const ID3v2::UnsynchronizedLyricsFrame*>(&frame))
    encoding = lyrics->textEncoding();
  else if (auto* picture = dynamic_cast<const ID3v2::AttachedPictureFrame*>(&frame))
    encoding = picture->textEncoding();
  return encoding > String::UTF8;
}

}  // namespace

Status check_id3v2_extent(MPEG::File& file) {
  file.seek(0);
  const ByteVector head = file.readBlock(ID3v2::Header::size());
  if (head.size() < ID3v2::Header::size() || !head.startsWith(ID3v2::Header::fileIdentifier())) return Ok{};
  const ID3v2::Header header(head);
  if (static_cast<long>(header.completeTagSize()) > file.length()) {
    return Error{
        "The file's ID3v2 tag is damaged: it claims more bytes than the file holds. The file was left as it was"};
  }
  // A footer the header announces but the file lacks: the save would replace 10 bytes of audio.
  if (header.footerPresent()) {
    file.seek(static_cast<long>(ID3v2::Header::size() + header.tagSize()));
    if (!file.readBlock(3).startsWith("3DI")) {
      return Error{"The file's ID3v2 tag is damaged: its header does not match it. The file was left as it was"};
    }
    file.seek(ID3v2::Header::size());
  }
  // The frame data as TagLib parsed it: undone unsynchronisation (2.3 and older), then the
  // extended header, then one frame after the other.
  ByteVector data = file.readBlock(header.tagSize());
  if (header.unsynchronisation() && header.majorVersion() <= 3) data = ID3v2::SynchData::decode(data);
  const ID3v2::Tag* tag = file.ID3v2Tag(false);
  unsigned long read = 0;
  if (tag != nullptr) {
    if (header.extendedHeader() && tag->extendedHeader() != nullptr && tag->extendedHeader()->size() <= data.size())
      read += tag->extendedHeader()->size();
    for (const ID3v2::Frame* frame : tag->frameList()) {
      if (unknown_encoding(*frame)) return Error{kUnreadable};
      read += frame->size() + ID3v2::Frame::headerSize(header.majorVersion());
    }
  }
  for (unsigned long i = read; i < data.size(); ++i) {
    if (data[static_cast<unsigned>(i)] != 0) return Error{kUnreadable};
  }
  return Ok{};
}

}  // namespace calyphon::metadata
