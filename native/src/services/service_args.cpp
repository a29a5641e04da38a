#include "services/service_args.h"

namespace calyphon::services {
namespace {
const Json kNull = nullptr;
}

ServiceArgs::ServiceArgs(std::string_view service, std::string_view command, const shell::Request& request)
    : where_(std::string(service) + "|" + std::string(command)), body_(request.body()) {}

const Json& ServiceArgs::value(const char* key) const {
  if (!body_ || !body_->is_object()) return kNull;
  auto it = body_->find(key);
  return it == body_->end() ? kNull : *it;
}

void ServiceArgs::fail(const char* key, const char* wanted) const {
  throw ArgumentError{"invalid args `" + std::string(key) + "` for command " + where_ + ": expected " + wanted};
}

std::string ServiceArgs::text(const char* key) const {
  const Json& v = value(key);
  if (!v.is_string()) fail(key, "a text");
  return v.get<std::string>();
}

std::optional<std::string> ServiceArgs::optional_text(const char* key) const {
  const Json& v = value(key);
  if (v.is_null()) return std::nullopt;
  if (!v.is_string()) fail(key, "a text or null");
  return v.get<std::string>();
}

std::vector<std::string> ServiceArgs::texts(const char* key) const {
  const Json& v = value(key);
  if (!v.is_array()) fail(key, "a list of texts");
  std::vector<std::string> out;
  for (const auto& item : v) {
    if (!item.is_string()) fail(key, "a list of texts");
    out.push_back(item.get<std::string>());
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
