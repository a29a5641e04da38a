/*
 * Decides whether a page's call to a shell service may go ahead. Service keys are known by their
 * prefix and split at "|". check_call runs the policy's tests in turn (own page, window label,
 * granted key) and then, for the opener, matches the address against glob patterns with
 * matches_pattern.
 */
#include "shell/grants.h"

#include "shell/quoted_input.h"

namespace calyphon::shell {

bool is_service_key(std::string_view command) { return command.starts_with(kServicePrefix); }

ServiceKey split_service_key(std::string_view command) {
  if (!is_service_key(command)) return {};
  std::string_view rest = command.substr(kServicePrefix.size());
  auto bar = rest.find('|');
  // With no "|", the whole rest is the service and the command is empty: "plugin:opener" gives
  // service "opener".
  if (bar == std::string_view::npos) return {rest, {}};
  return {rest.substr(0, bar), rest.substr(bar + 1)};
}

bool matches_pattern(std::string_view pattern, std::string_view text) {
  // Greedy glob with one backtrack point: the last "*" seen and where its run ended.
  std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

Status check_call(const GrantPolicy& policy, std::string_view command, std::string_view label, bool own_page,
                  const Json* args) {
  if (!is_service_key(command)) return Ok{};
  const std::string key(command);
  // The order of the tests fixes which refusal the page sees: a page the program did not serve is
  // refused before its label or key is looked at.
  if (!own_page) return Error{key + " not allowed: the page was not served by the program"};
  if (!policy.labels.contains(label)) return Error{key + " not allowed on window \"" + std::string(label) + "\""};
  if (!policy.keys.contains(command)) return Error{key + " not allowed: the command is not granted"};

  if (command == "plugin:opener|open_url") {
    const Json* url = nullptr;
    if (args != nullptr && args->is_object()) {
      // Raw-byte calls arrive with null args and so are always refused an address.
      auto it = args->find("url");
      if (it != args->end() && it->is_string()) url = &*it;
    }
    if (url == nullptr) return Error{key + " not allowed: no address given"};
    const auto& text = url->get_ref<const std::string&>();
    for (const auto& pattern : policy.opener_url_patterns)
      if (matches_pattern(pattern, text)) return Ok{};
    return Error{key + " not allowed: the address \"" + quoted_input(text) + "\" is outside the opener's scope"};
  }
  return Ok{};
}

}  // namespace calyphon::shell
