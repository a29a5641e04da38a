#include "metadata/tag_items.h"

#include <optional>

#include <taglib/apetag.h>
// Before mp4file.h: mp4atom.h's Atoms(File*) then means TagLib::File, the one the library exports.
#include <taglib/mp4atom.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/tpropertymap.h>

#include "metadata/ape_item_order.h"
#include "metadata/primary_tag.h"
#include "metadata/taglib_text.h"
#include "metadata/vorbis_comment_raw.h"

namespace calyphon::metadata {
namespace {

using namespace TagLib;

std::string ascii_upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

void append_properties(TagItems& items, const PropertyMap& properties) {
  for (const auto& [key, values] : properties) {
    for (const auto& value : values) items.emplace_back(to_utf8(key), to_utf8(value));
  }
}

std::optional<TagItems> vorbis_items(File& file, FileType type) {
  auto fields = file_comment_fields(file, type);
  if (!fields) return std::nullopt;
  TagItems items;
  for (auto& [key, value] : *fields) {
    std::string name = ascii_upper(key);
    // Pictures are no text items to TagLib either.
    if (name == "METADATA_BLOCK_PICTURE" || name == "COVERART" || (value.empty() && name != "LYRICS")) continue;
    items.emplace_back(std::move(name), std::move(value));
  }
  return items;
}

std::optional<TagItems> ape_items(File& file, const APE::Tag& tag) {
  const std::vector<std::string> keys = ape_keys_in_file_order(file);
  if (keys.empty()) return std::nullopt;
  const auto& stored = tag.itemListMap();
  TagItems items;
  for (const std::string& key : keys) {
    const String name = String(key, String::UTF8).upper();
    if (!stored.contains(name) || stored[name].type() != APE::Item::Text) continue;
    for (const auto& value : stored[name].values()) items.emplace_back(to_utf8(name), to_utf8(value));
  }
  return items;
}

// The text of a "mean" or "name" atom inside a freeform item: its size, its name, four bytes of
// version and flags, the text.
std::optional<String> freeform_part(const ByteVector& data, unsigned& at, const char* name) {
  if (at + 12 > data.size() || !data.containsAt(name, at + 4)) return std::nullopt;
  const unsigned size = data.toUInt(at);
  if (size < 12 || size > data.size() - at) return std::nullopt;
  const String text(data.mid(at + 12, size - 12), String::UTF8);
  at += size;
  return text;
}

// The key TagLib files an "ilst" child under: its atom name, or for a freeform item ("----")
// "----:" + its mean + ":" + its name.
std::optional<String> mp4_item_key(File& file, const MP4::Atom& atom) {
  if (atom.name != "----") return String(atom.name, String::Latin1);
  file.seek(atom.offset + 8);
  const ByteVector data = file.readBlock(static_cast<unsigned long>(std::max(0L, atom.length - 8)));
  unsigned at = 0;
  const auto mean = freeform_part(data, at, "mean");
  const auto name = mean ? freeform_part(data, at, "name") : std::nullopt;
  if (!name) return std::nullopt;
  return "----:" + *mean + ":" + *name;
}

std::optional<TagItems> mp4_items(MP4::File& file, const MP4::Tag& tag) {
  MP4::Atoms atoms(&file);
  const MP4::Atom* list = atoms.find("moov", "udta", "meta", "ilst");
  if (list == nullptr) return std::nullopt;
  TagItems items;
  for (const MP4::Atom* child : list->children) {
    const auto key = mp4_item_key(file, *child);
    if (!key || !tag.contains(*key)) continue;
    // The generic name is TagLib's own: the item alone in a tag of its own, read as properties.
    MP4::Tag alone;
    alone.setItem(*key, tag.item(*key));
    append_properties(items, alone.properties());
  }
  return items;
}

}  // namespace

TagItems tag_items_in_order(File& file, FileType type, const Tag& tag) {
  std::optional<TagItems> ordered;
  if (auto* ape = dynamic_cast<const APE::Tag*>(&tag)) {
    ordered = ape_items(file, *ape);
  } else if (auto* mp4 = dynamic_cast<const MP4::Tag*>(&tag); mp4 != nullptr && type == FileType::Mp4) {
    ordered = mp4_items(static_cast<MP4::File&>(file), *mp4);
  } else {
    ordered = vorbis_items(file, type);
  }
  if (ordered) return std::move(*ordered);
  TagItems items;
  append_properties(items, tag_properties(tag));
  return items;
}

}  // namespace calyphon::metadata
