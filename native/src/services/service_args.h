#pragma once
// Reading a service command's named arguments. A missing or mistyped argument rejects the call
// with a text that names the service command and the key.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/request.h"

namespace calyphon::services {

class ServiceArgs {
 public:
  ServiceArgs(std::string_view service, std::string_view command, const shell::Request& request);

  // The value under `key`; null when absent.
  const Json& value(const char* key) const;
  // Each throws ArgumentError when the value is present but of another type, or absent where required.
  // The texts are paths, names or labels, and refused when longer than any of those may be.
  std::string text(const char* key) const;
  std::optional<std::string> optional_text(const char* key) const;
  std::vector<std::string> texts(const char* key) const;
  // A text of any length the message may carry: a query, an address, a message for the user.
  std::string long_text(const char* key) const;
  bool flag(const char* key, bool fallback) const;
  double number(const char* key) const;

 private:
  [[noreturn]] void fail(const char* key, const std::string& wanted) const;
  const std::string& bounded(const char* key, const Json& text) const;
  std::string where_;
  const Json* body_;
};

struct ArgumentError {
  std::string text;
};

}  // namespace calyphon::services
