#include "app/command_call.h"

#include <cmath>

#include "metadata/track_json.h"
#include "shell/bridge_message.h"

namespace calyphon::app {
namespace {

const Json kAbsent = nullptr;

// Keys whose texts name files. The system cuts a path at its first NUL, so such a text would
// quietly name another file ("a.flac\0.txt" is a.flac).
bool is_path_key(std::string_view key) { return key == "path" || key == "paths"; }

constexpr const char* kNulInPath = "a path cannot hold a NUL character";

bool holds_nul(const std::string& text) { return text.find('\0') != std::string::npos; }

}  // namespace

const Json& CommandCall::value(const char* key) {
  const Json* body = request_.body();
  if (body == nullptr) fail(key, "the arguments are raw bytes, not JSON");
  if (!body->is_object()) return kAbsent;
  auto it = body->find(key);
  return it == body->end() ? kAbsent : *it;
}

void CommandCall::fail(const char* key, const std::string& reason) {
  throw InvalidArgument("invalid argument \"" + std::string(key) + "\" for command \"" +
                        request_.command() + "\": " + reason);
}

const Json& CommandCall::required(const char* key) {
  const Json& v = value(key);
  if (v.is_null()) fail(key, "missing required key");
  return v;
}

// Every text a command takes is a path or a label; one longer than either may be is refused before
// a file system or the toolkit spends time on it.
const std::string& CommandCall::bounded(const char* key, const Json& v) {
  const auto& text = v.get_ref<const std::string&>();
  if (text.size() > shell::kMaxPathOrLabelBytes)
    fail(key, "a text of " + std::to_string(text.size()) + " bytes, longer than the " +
                  std::to_string(shell::kMaxPathOrLabelBytes) + " a path or label may hold");
  return text;
}

std::string CommandCall::text(const char* key) {
  const Json& v = required(key);
  if (!v.is_string()) fail(key, "expected a string, found " + json_kind(v));
  std::string out = bounded(key, v);
  if (is_path_key(key) && holds_nul(out)) fail(key, kNulInPath);
  return out;
}

std::vector<std::string> CommandCall::texts(const char* key) {
  const Json& v = required(key);
  if (!v.is_array()) fail(key, "expected an array of strings, found " + json_kind(v));
  std::vector<std::string> out;
  out.reserve(v.size());
  for (const Json& item : v) {
    if (!item.is_string()) fail(key, "expected an array of strings, found an element that is " + json_kind(item));
    out.push_back(bounded(key, item));
    if (is_path_key(key) && holds_nul(out.back())) fail(key, kNulInPath);
  }
  return out;
}

bool CommandCall::flag(const char* key) {
  const Json& v = required(key);
  if (!v.is_boolean()) fail(key, "expected a boolean, found " + json_kind(v));
  return v.get<bool>();
}

std::uint64_t CommandCall::index(const char* key) {
  const Json& v = required(key);
  // nlohmann keeps integers written without a point or exponent as integers, and non-negative
  // ones as unsigned; anything else (-1, 2.0, 1e3, 2.5) is not an index.
  if (!v.is_number_unsigned()) fail(key, "expected a non-negative integer, found " + json_kind(v));
  return v.get<std::uint64_t>();
}

float CommandCall::f32(const char* key) {
  const Json& v = required(key);
  if (!v.is_number()) fail(key, "expected a number, found " + json_kind(v));
  // A number beyond float range would become an infinity, which poisons every sample it touches.
  const float value = static_cast<float>(v.get<double>());
  if (!std::isfinite(value)) fail(key, "expected a number within 32-bit float range, found " + v.dump());
  return value;
}

double CommandCall::f64(const char* key) {
  const Json& v = required(key);
  if (!v.is_number()) fail(key, "expected a number, found " + json_kind(v));
  return v.get<double>();
}

std::optional<double> CommandCall::optional_f64(const char* key) {
  const Json& v = value(key);
  if (v.is_null()) return std::nullopt;
  if (!v.is_number()) fail(key, "expected a number or null, found " + json_kind(v));
  return v.get<double>();
}

metadata::Track CommandCall::track(const char* key) {
  auto track = metadata::track_from_json(required(key));
  if (!track) fail(key, track.error());
  if (holds_nul(track.value().path)) fail(key, kNulInPath);
  return std::move(track).value();
}

std::vector<metadata::Track> CommandCall::tracks(const char* key) {
  auto tracks = metadata::tracks_from_json(required(key));
  if (!tracks) fail(key, tracks.error());
  for (const metadata::Track& track : tracks.value()) {
    if (holds_nul(track.path)) fail(key, kNulInPath);
  }
  return std::move(tracks).value();
}

}  // namespace calyphon::app
