/*
 * Implements TagLib's stream over a file descriptor with positioned reads and writes. It keeps its
 * own position and asks fstat for the length on each call. Only the first error is recorded:
 * move_bytes stops on it, and insert skips its final write once one is set. insert and removeBlock
 * shift the file's tail in place through move_bytes, growing the file first or truncating it
 * afterwards.
 */
#include "metadata/descriptor_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "files/descriptor.h"

namespace calyphon::metadata {
namespace {

// TagLib's stream offsets are `long`; the stream answers for files of any size only where that
// is 64 bits wide.
static_assert(sizeof(long) >= 8);

// Tail moves go through a buffer of at most 1 MiB, whatever the tail's size.
constexpr long kMoveBuffer = 1 << 20;

}  // namespace

DescriptorStream::DescriptorStream(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

TagLib::FileName DescriptorStream::name() const { return name_.c_str(); }

void DescriptorStream::fail(int code) {
  if (error_ == 0) error_ = code;
}

TagLib::ByteVector DescriptorStream::readBlock(unsigned long length) {
  // Reads are clipped at the current length, so a read at or past the end returns an empty block.
  const long available = std::max(0L, this->length() - position_);
  const auto size = static_cast<unsigned int>(std::min<unsigned long>(length, static_cast<unsigned long>(available)));
  TagLib::ByteVector block(size, '\0');
  const ssize_t n = files::pread_full(fd_, block.data(), size, position_);
  if (n < 0) {
    // A negative result from pread_full is negated here into the error code that is recorded.
    fail(static_cast<int>(-n));
    return {};
  }
  block.resize(static_cast<unsigned int>(n));
  // A short read advances the position only by the bytes actually read.
  position_ += n;
  return block;
}

void DescriptorStream::writeBlock(const TagLib::ByteVector& data) {
  if (int err = files::pwrite_all(fd_, std::string_view(data.data(), data.size()), position_); err != 0)
    return fail(err);
  position_ += data.size();
}

void DescriptorStream::move_bytes(long from, long to, long count) {
  if (count <= 0 || from == to) return;
  std::vector<char> buffer(static_cast<std::size_t>(std::min(count, kMoveBuffer)));
  // Moving towards the end copies from the back, towards the start from the front, so no
  // step overwrites bytes a later step still has to read.
  const bool backwards = to > from;
  for (long done = 0; done < count && error_ == 0;) {
    const long step = std::min(count - done, kMoveBuffer);
    // Example: a backwards move of 3 MiB copies at offsets 2 MiB, 1 MiB, then 0.
    const long offset = backwards ? count - done - step : done;
    const ssize_t n = files::pread_full(fd_, buffer.data(), static_cast<std::size_t>(step), from + offset);
    if (n < 0) return fail(static_cast<int>(-n));
    // Fewer bytes than asked for means the file is shorter than the move assumed, so EIO is
    // recorded.
    if (n != step) return fail(EIO);
    if (int err = files::pwrite_all(fd_, std::string_view(buffer.data(), static_cast<std::size_t>(step)), to + offset);
        err != 0)
      return fail(err);
    done += step;
  }
}

void DescriptorStream::insert(const TagLib::ByteVector& data, unsigned long start, unsigned long replace) {
  const long at = static_cast<long>(start);
  const long old_end = at + static_cast<long>(replace);
  const long new_end = at + static_cast<long>(data.size());
  const long size = length();
  // Example: in a 100-byte file, inserting 10 bytes at 40 over 4 gives old_end 44, new_end 50, and
  // moves 56 tail bytes to 50, so the file ends at 106.
  const long tail = std::max(0L, size - old_end);
  if (new_end > old_end) {
    // Reserve the room first: a full disk then fails before any byte has moved.
    if (int err = ::posix_fallocate(fd_, size, new_end - old_end); err != 0 && err != EOPNOTSUPP) return fail(err);
    move_bytes(old_end, new_end, tail);
  } else if (new_end < old_end) {
    move_bytes(old_end, new_end, tail);
    // A shrink truncates to new_end + tail only after the move has succeeded.
    if (error_ == 0) truncate(new_end + tail);
  }
  if (error_ != 0) return;
  seek(at);
  writeBlock(data);
}

// Removing bytes is inserting nothing over them.
void DescriptorStream::removeBlock(unsigned long start, unsigned long length) { insert({}, start, length); }

void DescriptorStream::seek(long offset, Position p) {
  switch (p) {
    case Beginning:
      position_ = offset;
      break;
    case Current:
      position_ += offset;
      break;
    case End:
      position_ = length() + offset;
      break;
  }
  // A seek before the start clamps to 0.
  position_ = std::max(0L, position_);
}

long DescriptorStream::length() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    fail(errno);
    // A failed fstat records its error and reports a length of 0.
    return 0;
  }
  return st.st_size;
}

void DescriptorStream::truncate(long length) {
  if (::ftruncate(fd_, length) != 0) fail(errno);
}

}  // namespace calyphon::metadata
