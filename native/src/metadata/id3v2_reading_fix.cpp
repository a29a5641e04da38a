/*
 * Lets TagLib read a leading ID3v2 tag through byte patches. The constructor checks the first 14
 * bytes and records replacements, and readBlock overlays them on any range it returns. Each call
 * that writes, inserts, removes or truncates drops them first, so later reads show the real bytes.
 */
#include "metadata/id3v2_reading_fix.h"

#include <algorithm>
#include <cstdint>

namespace calyphon::metadata {
namespace {

using TagLib::ByteVector;

constexpr unsigned kHeaderSize = 10;  // the tag header's, the footer's and the 2.4 frame header's

// Four 7-bit groups, most significant first; e.g. 300 becomes 00 00 02 2C, and bits above 28 are
// lost.
ByteVector synchsafe(std::uint32_t n) {
  ByteVector out(4, '\0');
  for (int i = 3; i >= 0; --i, n >>= 7) out[static_cast<unsigned>(i)] = static_cast<char>(n & 0x7F);
  return out;
}

std::uint32_t from_synchsafe(const ByteVector& b) {
  std::uint32_t n = 0;
  for (const char c : b) n = (n << 7) | (static_cast<unsigned char>(c) & 0x7F);
  return n;
}

}  // namespace

Id3v2ReadingFix::Id3v2ReadingFix(TagLib::IOStream& inner) : inner_(inner) {
  inner_.seek(0);
  const ByteVector head = inner_.readBlock(kHeaderSize + 4);
  inner_.seek(0);
  // The 14 bytes are the tag header plus the size field that a 2.3 extended header puts right
  // after it; without them no patch is made.
  if (head.size() < kHeaderSize + 4 || !head.startsWith("ID3")) return;
  const int version = head[3];
  const auto flags = static_cast<unsigned char>(head[5]);
  const std::uint32_t size = from_synchsafe(head.mid(6, 4));
  if (version == 3 && (flags & 0x40) != 0) {
    // 6 or 10 bytes follow the field in a valid header; anything else is left for TagLib to judge.
    const std::uint32_t extended = head.mid(kHeaderSize, 4).toUInt(true);
    // E.g. a field of 6 is shown as 10, the value that counts the field's own four bytes.
    if (extended == 6 || extended == 10) patches_.push_back({kHeaderSize, ByteVector::fromUInt(extended + 4, true)});
  }
  if (version == 4 && (flags & 0x10) != 0) {
    const long footer = kHeaderSize + static_cast<long>(size);
    inner_.seek(footer);
    const bool there = inner_.readBlock(3) == "3DI";
    inner_.seek(0);
    if (there) {
      // Clears the footer flag, declares ten more bytes so the footer lies inside the tag, and
      // shows those bytes as zeros, which read as padding.
      patches_.push_back({5, ByteVector(1, static_cast<char>(flags & ~0x10))});
      patches_.push_back({6, synchsafe(size + kHeaderSize)});
      patches_.push_back({footer, ByteVector(kHeaderSize, '\0')});
    }
  }
}

ByteVector Id3v2ReadingFix::readBlock(unsigned long length) {
  const long at = inner_.tell();
  ByteVector block = inner_.readBlock(length);
  const long end = at + static_cast<long>(block.size());
  for (const Patch& patch : patches_) {
    const long patch_end = patch.at + static_cast<long>(patch.bytes.size());
    // Copies only the overlap; e.g. 4 bytes read at 8 against the size patch at 6 take patch bytes
    // 2 and 3 into block bytes 0 and 1.
    for (long i = std::max(at, patch.at); i < std::min(end, patch_end); ++i)
      block[static_cast<unsigned>(i - at)] = patch.bytes[static_cast<unsigned>(i - patch.at)];
  }
  return block;
}

void Id3v2ReadingFix::writeBlock(const ByteVector& data) {
  patches_.clear();
  inner_.writeBlock(data);
}

void Id3v2ReadingFix::insert(const ByteVector& data, unsigned long start, unsigned long replace) {
  patches_.clear();
  inner_.insert(data, start, replace);
}

void Id3v2ReadingFix::removeBlock(unsigned long start, unsigned long length) {
  patches_.clear();
  inner_.removeBlock(start, length);
}

void Id3v2ReadingFix::truncate(long length) {
  patches_.clear();
  inner_.truncate(length);
}

}  // namespace calyphon::metadata
