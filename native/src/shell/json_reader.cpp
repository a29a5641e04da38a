#include "shell/json_reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace calyphon::shell {
namespace {

using Members = Json::object_t::Container;

// Whether an object's keys repeat: pairwise for a few keys, sorted for many.
bool has_repeated_key(const Members& members) {
  constexpr std::size_t kPairwiseUpTo = 16;
  if (members.size() <= kPairwiseUpTo) {
    for (std::size_t i = 0; i < members.size(); ++i)
      for (std::size_t j = i + 1; j < members.size(); ++j)
        if (members[i].first == members[j].first) return true;
    return false;
  }
  std::vector<std::string_view> keys;
  keys.reserve(members.size());
  for (const auto& member : members) keys.emplace_back(member.first);
  std::sort(keys.begin(), keys.end());
  return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

// Builds the value from the library's SAX events. `open_` holds the arrays and objects being
// filled; a value inside one is its last element, so the pointers stay valid until it closes.
class Builder {
 public:
  explicit Builder(std::size_t max_object_keys) : max_object_keys_(max_object_keys) {}

  bool null() { return put(nullptr); }
  bool boolean(bool v) { return put(v); }
  bool number_integer(Json::number_integer_t v) { return put(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return put(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return put(v); }
  bool string(Json::string_t& v) { return put(std::move(v)); }
  bool binary(Json::binary_t& v) { return put(Json::binary(std::move(v))); }

  bool start_object(std::size_t) { return open(Json::object()); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  bool end_object() {
    if (has_repeated_key(members(*open_.back()))) return refuse("an object names the same key twice");
    open_.pop_back();
    return true;
  }
  bool key(Json::string_t& name) {
    Members& list = members(*open_.back());
    if (list.size() >= max_object_keys_)
      return refuse("an object holds more than " + std::to_string(max_object_keys_) + " keys");
    list.emplace_back(std::move(name), nullptr);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return refuse("it is not JSON");
  }

  Result<Json> result() && {
    if (refusal_) return Error{*refusal_};
    return std::move(root_);
  }

 private:
  static Members& members(Json& object) { return object.get_ref<Json::object_t&>(); }

  // Where the next value goes: the root, the end of the open array, or the open object's last key.
  Json* slot() {
    if (open_.empty()) return &root_;
    Json& container = *open_.back();
    if (container.is_array()) {
      auto& items = container.get_ref<Json::array_t&>();
      items.emplace_back();
      return &items.back();
    }
    return &members(container).back().second;
  }
  bool put(Json value) {
    *slot() = std::move(value);
    return true;
  }
  bool open(Json empty) {
    Json* at = slot();
    *at = std::move(empty);
    open_.push_back(at);
    return true;
  }
  bool refuse(std::string why) {
    if (!refusal_) refusal_ = std::move(why);
    return false;
  }

  std::size_t max_object_keys_;
  Json root_;
  std::vector<Json*> open_;
  std::optional<std::string> refusal_;
};

}  // namespace

Result<Json> read_json(std::string_view text, std::size_t max_object_keys) {
  Builder builder(max_object_keys);
  Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, /*strict=*/true);
  return std::move(builder).result();
}

}  // namespace calyphon::shell
