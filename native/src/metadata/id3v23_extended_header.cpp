#include "metadata/id3v23_extended_header.h"

#include <algorithm>
#include <cstdint>

namespace calyphon::metadata {
namespace {

using TagLib::ByteVector;

// Where the extended header's size field lies: right after the 10-byte tag header.
constexpr long kFieldAt = 10;
constexpr unsigned kFieldSize = 4;

}  // namespace

Id3v23ExtendedHeaderFix::Id3v23ExtendedHeaderFix(TagLib::IOStream& inner) : inner_(inner) {
  inner_.seek(0);
  const ByteVector head = inner_.readBlock(kFieldAt + kFieldSize);
  inner_.seek(0);
  // "ID3", version 3, the extended-header flag.
  if (head.size() < kFieldAt + kFieldSize || !head.startsWith("ID3") || head[3] != 3 || (head[5] & 0x40) == 0) return;
  const std::uint32_t size = head.mid(kFieldAt, kFieldSize).toUInt(true);
  // 6 or 10 bytes follow the field in a valid header; anything else is left for TagLib to judge.
  if (size != 6 && size != 10) return;
  field_ = ByteVector::fromUInt(size + kFieldSize, true);  // under 128, so synch-safe as it stands
}

ByteVector Id3v23ExtendedHeaderFix::readBlock(unsigned long length) {
  const long at = inner_.tell();
  ByteVector block = inner_.readBlock(length);
  if (field_.isEmpty()) return block;
  const long end = at + static_cast<long>(block.size());
  for (long i = std::max(at, kFieldAt); i < std::min(end, kFieldAt + static_cast<long>(kFieldSize)); ++i)
    block[static_cast<unsigned>(i - at)] = field_[static_cast<unsigned>(i - kFieldAt)];
  return block;
}

void Id3v23ExtendedHeaderFix::writeBlock(const ByteVector& data) {
  field_.clear();
  inner_.writeBlock(data);
}

void Id3v23ExtendedHeaderFix::insert(const ByteVector& data, unsigned long start, unsigned long replace) {
  field_.clear();
  inner_.insert(data, start, replace);
}

void Id3v23ExtendedHeaderFix::removeBlock(unsigned long start, unsigned long length) {
  field_.clear();
  inner_.removeBlock(start, length);
}

void Id3v23ExtendedHeaderFix::truncate(long length) {
  field_.clear();
  inner_.truncate(length);
}

}  // namespace calyphon::metadata
