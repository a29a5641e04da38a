/*
 * Reads the raw APE tag at the end of a TagLib file to recover its items in on-disk order, and can
 * rewrite that area with one item moved to the front. item_area finds the footer, either at the
 * very end or just before a 128-byte ID3v1 tag, and reads the item bytes before it. item_spans
 * splits those bytes into keyed ranges. Both public functions go through these two steps and give
 * up quietly on anything malformed.
 */
#include "metadata/ape_item_order.h"

#include <cstdint>
#include <optional>

#include "metadata/taglib_text.h"
#include "metadata/text.h"

namespace calyphon::metadata {
namespace {

using namespace TagLib;

constexpr long kFooterSize = 32;
constexpr long kId3v1Size = 128;

// Reads four bytes at `at` as an unsigned little-endian number; callers make sure at + 4 lies
// within `bytes`.
std::uint32_t little_endian(const ByteVector& bytes, unsigned int at) {
  std::uint32_t v = 0;
  for (unsigned int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return v;
}

// The items of an APE tag: where they begin in the file and their bytes.
struct ItemArea {
  long offset;
  ByteVector bytes;
};

std::optional<ItemArea> item_area(File& file) {
  const long length = file.length();
  // The first position holding "APETAGEX" wins, and a negative position in a short file is
  // skipped.
  for (const long footer : {length - kFooterSize, length - kId3v1Size - kFooterSize}) {
    if (footer < 0) continue;
    file.seek(footer);
    const ByteVector bytes = file.readBlock(kFooterSize);
    if (bytes.size() != kFooterSize || !bytes.startsWith("APETAGEX")) continue;
    // Example: a footer at 1000 with size 232 gives start 1000 + 32 - 232 = 800, and 200 item
    // bytes are read.
    const long size = little_endian(bytes, 12);  // the items and the footer
    // A size smaller than the footer, or one reaching before the file's start, ends the search
    // with none; the other position is not tried.
    if (size < kFooterSize || size > footer + kFooterSize) return std::nullopt;
    const long start = footer + kFooterSize - size;
    file.seek(start);
    return ItemArea{start, file.readBlock(static_cast<unsigned long>(size - kFooterSize))};
  }
  return std::nullopt;
}

// Each item's key and its [begin, end) within the area; none when an item runs past the area.
struct ItemSpan {
  std::string key;
  unsigned int begin, end;
};

std::optional<std::vector<ItemSpan>> item_spans(const ByteVector& area) {
  std::vector<ItemSpan> spans;
  for (unsigned int at = 0; at < area.size();) {
    // Each item needs a 4-byte value size, 4 flag bytes and at least the key's terminating nul, so
    // 9 bytes.
    if (area.size() - at < 9) return std::nullopt;
    const std::uint32_t value_size = little_endian(area, at);
    const int nul = area.find('\0', at + 8);
    if (nul < 0) return std::nullopt;
    // The key runs from at + 8 to the nul, and the value follows it. Example: at 0, nul at 12,
    // value size 5 gives end 18. The sum is taken in 64 bits.
    const std::uint64_t end = static_cast<std::uint64_t>(nul) + 1 + value_size;
    if (end > area.size()) return std::nullopt;
    spans.push_back({std::string(bytes_of(area.mid(at + 8, static_cast<unsigned int>(nul) - at - 8))), at,
                     static_cast<unsigned int>(end)});
    at = static_cast<unsigned int>(end);
  }
  return spans;
}

bool same_key(const std::string& a, const std::string& b) {
  // Keys compare after lossy UTF-8 conversion and Unicode lower-casing, so "cover art (front)"
  // matches "Cover Art (Front)".
  return unicode_lower(utf8_lossy(a)) == unicode_lower(utf8_lossy(b));
}

}  // namespace

std::vector<std::string> ape_keys_in_file_order(File& file) {
  std::vector<std::string> keys;
  const auto area = item_area(file);
  if (!area) return keys;
  const auto spans = item_spans(area->bytes);
  if (!spans) return keys;
  for (const ItemSpan& span : *spans) keys.push_back(span.key);
  return keys;
}

void move_ape_item_first(File& file, const std::string& key) {
  const auto area = item_area(file);
  if (!area) return;
  const auto spans = item_spans(area->bytes);
  if (!spans) return;
  for (const ItemSpan& span : *spans) {
    if (!same_key(span.key, key)) continue;
    // An item already first needs no write.
    if (span.begin == 0) return;
    // The new area is this item, then the items before it, then those after. It has the same
    // length, so it overwrites the old area in place and leaves the footer untouched.
    ByteVector reordered = area->bytes.mid(span.begin, span.end - span.begin);
    reordered.append(area->bytes.mid(0, span.begin));
    reordered.append(area->bytes.mid(span.end));
    file.seek(area->offset);
    file.writeBlock(reordered);
    return;
  }
}

}  // namespace calyphon::metadata
