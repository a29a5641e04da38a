/*
 * Reads and checks a command's JSON arguments by key. Every accessor goes through value, which
 * treats a missing key, a body that is not an object and a JSON null alike as absent, and every
 * failed check throws InvalidArgument naming the key and the command. Texts used as labels or
 * paths are held to a length, and those under path keys are checked for NUL; long_text has no
 * length bound.
 */
#include "shell/arguments.h"

#include <cmath>
#include <string_view>

#include "shell/bridge_message.h"

namespace calyphon::shell {
namespace {

// One shared null, so that value can return a reference for an absent key without a temporary.
const Json kAbsent = nullptr;

bool is_path_key(std::string_view key) { return key == "path" || key == "paths"; }

}  // namespace

void Arguments::fail(const char* key, const std::string& reason) const {
  throw InvalidArgument("invalid argument \"" + std::string(key) + "\" for command \"" + command_ + "\": " + reason);
}

const Json& Arguments::value(const char* key) const {
  // A body of raw bytes makes every key read throw, optional ones included.
  if (body_ == nullptr) fail(key, "the arguments are raw bytes, not JSON");
  // A body that is not an object, such as an array, answers every key as absent.
  if (!body_->is_object()) return kAbsent;
  auto it = body_->find(key);
  return it == body_->end() ? kAbsent : *it;
}

const Json& Arguments::required(const char* key) const {
  const Json& v = value(key);
  // A key present with the value null counts as missing.
  if (v.is_null()) fail(key, "missing required key");
  return v;
}

void Arguments::check_path(const char* key, const std::string& path) const {
  if (path.find('\0') != std::string::npos) fail(key, "a path cannot hold a NUL character");
}

// A text longer than any path or label may be is refused before a file system or the toolkit
// spends time on it.
const std::string& Arguments::bounded(const char* key, const Json& v) const {
  // Callers check is_string first; get_ref then gives a reference into the body without copying
  // it.
  const auto& text = v.get_ref<const std::string&>();
  if (text.size() > kMaxPathOrLabelBytes)
    fail(key, "a text of " + std::to_string(text.size()) + " bytes, longer than the " +
                  std::to_string(kMaxPathOrLabelBytes) + " a path or label may hold");
  // Only the keys "path" and "paths" get the NUL check; elements of "paths" arrive here one by one
  // from texts.
  if (is_path_key(key)) check_path(key, text);
  return text;
}

std::string Arguments::text(const char* key) const {
  const Json& v = required(key);
  if (!v.is_string()) fail(key, "expected a string, found " + json_kind(v));
  return bounded(key, v);
}

std::optional<std::string> Arguments::optional_text(const char* key) const {
  const Json& v = value(key);
  if (v.is_null()) return std::nullopt;
  if (!v.is_string()) fail(key, "expected a string or null, found " + json_kind(v));
  return bounded(key, v);
}

std::vector<std::string> Arguments::texts(const char* key) const {
  const Json& v = required(key);
  if (!v.is_array()) fail(key, "expected an array of strings, found " + json_kind(v));
  std::vector<std::string> out;
  out.reserve(v.size());
  for (const Json& item : v) {
    // The first element that is not a string fails the whole list; no partial list is returned.
    if (!item.is_string()) fail(key, "expected an array of strings, found an element that is " + json_kind(item));
    out.push_back(bounded(key, item));
  }
  return out;
}

std::string Arguments::long_text(const char* key) const {
  const Json& v = required(key);
  if (!v.is_string()) fail(key, "expected a string, found " + json_kind(v));
  // Unlike text, there is no length bound, for texts such as queries that may be longer than any
  // path or label.
  return v.get<std::string>();
}

bool Arguments::flag(const char* key) const {
  const Json& v = required(key);
  if (!v.is_boolean()) fail(key, "expected a boolean, found " + json_kind(v));
  return v.get<bool>();
}

bool Arguments::flag(const char* key, bool fallback) const {
  const Json& v = value(key);
  // An absent or null key gives `fallback`, where the one-argument form throws instead.
  if (v.is_null()) return fallback;
  if (!v.is_boolean()) fail(key, "expected a boolean or null, found " + json_kind(v));
  return v.get<bool>();
}

std::uint64_t Arguments::index(const char* key) const {
  const Json& v = required(key);
  // nlohmann keeps integers written without a point or exponent as integers, and non-negative
  // ones as unsigned; anything else (-1, 2.0, 1e3, 2.5) is not an index.
  if (!v.is_number_unsigned()) fail(key, "expected a non-negative integer, found " + json_kind(v));
  return v.get<std::uint64_t>();
}

float Arguments::f32(const char* key) const {
  const Json& v = required(key);
  if (!v.is_number()) fail(key, "expected a number, found " + json_kind(v));
  // A number beyond float range would become an infinity, which poisons every sample it touches.
  const float value = static_cast<float>(v.get<double>());
  // Values too small for a float, such as 1e-50, round to zero and pass.
  if (!std::isfinite(value)) fail(key, "expected a number within 32-bit float range, found " + v.dump());
  return value;
}

double Arguments::f64(const char* key) const {
  const Json& v = required(key);
  if (!v.is_number()) fail(key, "expected a number, found " + json_kind(v));
  // Unlike f32, the value is neither narrowed nor range-checked.
  return v.get<double>();
}

std::optional<double> Arguments::optional_f64(const char* key) const {
  const Json& v = value(key);
  if (v.is_null()) return std::nullopt;
  if (!v.is_number()) fail(key, "expected a number or null, found " + json_kind(v));
  return v.get<double>();
}

Json Arguments::optional_array(const char* key) const {
  const Json& v = value(key);
  // Returns a copy that is null when the key is absent, so callers test is_array before reading
  // elements.
  if (!v.is_null() && !v.is_array()) fail(key, "expected an array or null, found " + json_kind(v));
  return v;
}

}  // namespace calyphon::shell
