#pragma once
// Two forms of a leading ID3v2 tag that TagLib 1.13 misreads, shown to it in a form it reads
// right, without changing the file:
// - an ID3v2.3 extended header: TagLib takes its size field as the whole header's size, as 2.4
//   defines it (2.3 leaves out the field's own four bytes), starts reading frames inside it and
//   finds none;
// - an ID3v2.4 footer: TagLib takes the footer's ten bytes off the frame data a second time and
//   drops the frames that lie in the last ten bytes.
// The stream shows the extended header's size as 2.4 would write it, and a tag with a footer as
// the same bytes with ten bytes of padding in place of the footer. A save replaces the whole tag
// with a 2.4 tag of neither kind; from the first write on the stream shows the file as it is.

#include <taglib/tiostream.h>

#include <vector>

namespace calyphon::metadata {

class Id3v2ReadingFix : public TagLib::IOStream {
 public:
  // Reads and writes go to `inner`, which stays the caller's.
  explicit Id3v2ReadingFix(TagLib::IOStream& inner);

  TagLib::FileName name() const override { return inner_.name(); }
  TagLib::ByteVector readBlock(unsigned long length) override;
  void writeBlock(const TagLib::ByteVector& data) override;
  void insert(const TagLib::ByteVector& data, unsigned long start = 0, unsigned long replace = 0) override;
  void removeBlock(unsigned long start = 0, unsigned long length = 0) override;
  bool readOnly() const override { return inner_.readOnly(); }
  bool isOpen() const override { return inner_.isOpen(); }
  void seek(long offset, Position p = Beginning) override { inner_.seek(offset, p); }
  void clear() override { inner_.clear(); }
  long tell() const override { return inner_.tell(); }
  long length() override { return inner_.length(); }
  void truncate(long length) override;

 private:
  struct Patch {
    long at;
    TagLib::ByteVector bytes;
  };
  TagLib::IOStream& inner_;
  // What reads show in place of the file's bytes; none once the stream was written to.
  std::vector<Patch> patches_;
};

}  // namespace calyphon::metadata
