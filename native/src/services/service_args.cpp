/*
 * Reads typed, named arguments from a request's JSON body. Each reader goes through value(), which
 * gives a shared null for a missing key or a body that is not an object. It then checks the type
 * and throws ArgumentError through fail(), with a text naming "service|command" and the key. text,
 * optional_text and texts also pass each string through bounded(), which refuses any longer than
 * kMaxPathOrLabelBytes.
 */
#include "services/service_args.h"

#include "shell/bridge_message.h"

namespace calyphon::services {
namespace {
// Handed out by reference for absent keys, so it must outlive every call; a namespace-level
// constant does.
const Json kNull = nullptr;
}

ServiceArgs::ServiceArgs(std::string_view service, std::string_view command, const shell::Request& request)
    : where_(std::string(service) + "|" + std::string(command)), body_(request.body()) {}

const Json& ServiceArgs::value(const char* key) const {
  if (!body_ || !body_->is_object()) return kNull;
  auto it = body_->find(key);
  return it == body_->end() ? kNull : *it;
}

void ServiceArgs::fail(const char* key, const std::string& wanted) const {
  throw ArgumentError{"invalid args `" + std::string(key) + "` for command " + where_ + ": expected " + wanted};
}

const std::string& ServiceArgs::bounded(const char* key, const Json& text) const {
  const auto& s = text.get_ref<const std::string&>();
  if (s.size() > shell::kMaxPathOrLabelBytes)
    fail(key, "a text of at most " + std::to_string(shell::kMaxPathOrLabelBytes) + " bytes, found one of " +
                  std::to_string(s.size()));
  return s;
}

std::string ServiceArgs::long_text(const char* key) const {
  const Json& v = value(key);
  if (!v.is_string()) fail(key, "a text");
  return v.get<std::string>();
}

std::string ServiceArgs::text(const char* key) const {
  const Json& v = value(key);
  if (!v.is_string()) fail(key, "a text");
  return bounded(key, v);
}

std::optional<std::string> ServiceArgs::optional_text(const char* key) const {
  const Json& v = value(key);
  // An absent key and an explicit JSON null both mean not given.
  if (v.is_null()) return std::nullopt;
  if (!v.is_string()) fail(key, "a text or null");
  return bounded(key, v);
}

std::vector<std::string> ServiceArgs::texts(const char* key) const {
  const Json& v = value(key);
  if (!v.is_array()) fail(key, "a list of texts");
  std::vector<std::string> out;
  for (const auto& item : v) {
    if (!item.is_string()) fail(key, "a list of texts");
    out.push_back(bounded(key, item));
  }
  return out;
}

bool ServiceArgs::flag(const char* key, bool fallback) const {
  const Json& v = value(key);
  if (v.is_null()) return fallback;
  if (!v.is_boolean()) fail(key, "true or false");
  return v.get<bool>();
}

double ServiceArgs::number(const char* key) const {
  const Json& v = value(key);
  if (!v.is_number()) fail(key, "a number");
  return v.get<double>();
}

}  // namespace calyphon::services
