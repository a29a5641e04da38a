#pragma once
// TagLib 1.13 takes an ID3v2.3 extended header's size field as the whole header's size, as
// ID3v2.4 defines it; in 2.3 the field leaves out its own four bytes. TagLib then starts reading
// frames four bytes early, inside the extended header, and finds none, and a save would replace
// the tag with one that lost them. This stream shows TagLib the field as 2.4 would write it,
// without changing the file: the four bytes read differently until the first write, and a save
// writes a 2.4 tag, which has no extended header.

#include <taglib/tiostream.h>

namespace calyphon::metadata {

class Id3v23ExtendedHeaderFix : public TagLib::IOStream {
 public:
  // Reads and writes go to `inner`, which stays the caller's.
  explicit Id3v23ExtendedHeaderFix(TagLib::IOStream& inner);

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
  TagLib::IOStream& inner_;
  // The size field as TagLib expects it, empty when the file needs no fix (or was written).
  TagLib::ByteVector field_;
};

}  // namespace calyphon::metadata
