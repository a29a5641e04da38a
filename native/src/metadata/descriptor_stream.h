#pragma once
// A TagLib stream over an open file descriptor. Offsets are 64-bit end to end, so a file of any
// size is read and written where it lies, never held in memory: moving the bytes after an
// insertion or removal goes through one bounded buffer. TagLib does not look at the outcome of
// its writes, so the stream keeps the first failure for the caller to report.

#include <taglib/tiostream.h>

#include <string>

namespace calyphon::metadata {

class DescriptorStream : public TagLib::IOStream {
 public:
  // The descriptor stays the caller's; it must be open for reading, and for writing too where the
  // file is saved.
  DescriptorStream(int fd, std::string name);

  TagLib::FileName name() const override;
  TagLib::ByteVector readBlock(unsigned long length) override;
  void writeBlock(const TagLib::ByteVector& data) override;
  void insert(const TagLib::ByteVector& data, unsigned long start = 0, unsigned long replace = 0) override;
  void removeBlock(unsigned long start = 0, unsigned long length = 0) override;
  bool readOnly() const override { return false; }
  bool isOpen() const override { return true; }
  void seek(long offset, Position p = Beginning) override;
  long tell() const override { return position_; }
  long length() override;
  void truncate(long length) override;

  // 0 while every read and write has succeeded, else the errno of the first that failed.
  int error() const { return error_; }

 private:
  // Moves the `count` bytes at `from` to `to`, in buffer-sized steps that never overwrite bytes
  // still to be moved.
  void move_bytes(long from, long to, long count);
  void fail(int code);

  int fd_;
  std::string name_;
  long position_ = 0;
  int error_ = 0;
};

}  // namespace calyphon::metadata
