#pragma once
// Which shell-service calls a page may make. Program commands are never checked here: every
// window may call all of them. A service call ("plugin:<service>|<command>") passes only when its
// key is granted, the calling window's label is one the grants name, the page is one the program
// served itself, and, for the opener, the address matches one of its allowed patterns.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"
#include "shell/json.h"

namespace calyphon::shell {

inline constexpr std::string_view kServicePrefix = "plugin:";

struct GrantPolicy {
  std::set<std::string, std::less<>> keys;
  std::set<std::string, std::less<>> labels;
  // Patterns an address handed to "plugin:opener|open_url" must match; "*" stands for any text.
  std::vector<std::string> opener_url_patterns;
};

// A service key split into its parts; empty parts when `command` is not a service key.
struct ServiceKey {
  std::string_view service;
  std::string_view command;
};
bool is_service_key(std::string_view command);
ServiceKey split_service_key(std::string_view command);

// Matches `text` against a pattern where "*" stands for any run of characters.
bool matches_pattern(std::string_view pattern, std::string_view text);

// Checks one call. `args` is the call's JSON arguments, or null for raw bytes. Program commands
// always pass; a refused call gets the text the page sees.
Status check_call(const GrantPolicy& policy, std::string_view command, std::string_view label, bool own_page,
                  const Json* args);

}  // namespace calyphon::shell
