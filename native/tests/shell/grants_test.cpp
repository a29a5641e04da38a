/*
 * Checks check_call against the manifest's grant policy through a table of cases. Program commands
 * pass from any window, plugin keys pass only from listed labels matched with case, and nothing
 * passes from a foreign page. Opener URLs pass only with allowed schemes. Further tests check that
 * refusals name the command and quote long input by its start, the size of the grant table, and
 * star patterns.
 */
#include "shell/grants.h"

#include <gtest/gtest.h>

#include <set>

#include "manifest/grants.h"

namespace calyphon {
namespace {

struct GrantCase {
  const char* what;
  const char* command;
  const char* label;
  bool own_page;
  // Null stands for a call without JSON arguments; it is passed on as a null pointer.
  Json args;
  bool allowed;
};

TEST(GrantCheck, LetsThroughExactlyWhatTheTableAndScopesAllow) {
  const shell::GrantPolicy policy = manifest::grant_policy();
  const GrantCase cases[] = {
      {"program command from main", "play_track", "main", true, Json::object(), true},
      {"program command from an unknown window", "play_track", "mini", true, Json::object(), true},
      {"granted key from main", "plugin:dialog|open", "main", true, Json::object(), true},
      {"granted key from settings", "plugin:window|set_size", "settings", true, Json::object(), true},
      {"granted key from tag_editor", "plugin:event|listen", "tag_editor", true, Json::object(), true},
      {"granted key from an unknown label", "plugin:dialog|open", "mini", true, Json::object(), false},
      {"label differs only in case", "plugin:dialog|open", "Main", true, Json::object(), false},
      {"key outside the table", "plugin:fs|write_file", "main", true, Json::object(), false},
      {"service outside the table", "plugin:http|fetch", "main", true, Json::object(), false},
      {"key with no command part", "plugin:dialog", "main", true, Json::object(), false},
      {"foreign page", "plugin:dialog|open", "main", false, Json::object(), false},
      {"opener https", "plugin:opener|open_url", "main", true, {{"url", "https://example.org/x"}}, true},
      {"opener http", "plugin:opener|open_url", "main", true, {{"url", "http://example.org"}}, true},
      {"opener mailto", "plugin:opener|open_url", "main", true, {{"url", "mailto:a@b.c"}}, true},
      {"opener tel", "plugin:opener|open_url", "main", true, {{"url", "tel:+123"}}, true},
      {"opener file scheme", "plugin:opener|open_url", "main", true, {{"url", "file:///etc/passwd"}}, false},
      {"opener javascript", "plugin:opener|open_url", "main", true, {{"url", "javascript:alert(1)"}}, false},
      {"opener lookalike scheme", "plugin:opener|open_url", "main", true, {{"url", "https:x"}}, false},
      {"opener without url", "plugin:opener|open_url", "main", true, Json::object(), false},
      {"opener raw bytes", "plugin:opener|open_url", "main", true, nullptr, false},
  };
  for (const auto& c : cases) {
    const Json* args = c.args.is_null() ? nullptr : &c.args;
    Status verdict = shell::check_call(policy, c.command, c.label, c.own_page, args);
    EXPECT_EQ(verdict.ok(), c.allowed) << c.what;
    if (!verdict.ok()) {
      // Every refusal must name the refused command.
      EXPECT_NE(verdict.error().find(c.command), std::string::npos) << c.what << ": " << verdict.error();
    }
  }
}

TEST(GrantCheck, ARefusedAddressIsQuotedByItsStartOnly) {
  // 10 << 20 is 10485760 bytes of 'a' after the scheme, so the refusal can stay short only by
  // cutting its quote.
  const Json args = {{"url", "file:///" + std::string(10 << 20, 'a')}};
  Status verdict = shell::check_call(manifest::grant_policy(), "plugin:opener|open_url", "main", true, &args);
  ASSERT_FALSE(verdict.ok());
  EXPECT_LT(verdict.error().size(), 1000u);
  // The quote opens with the start of the address, inside double quotes.
  EXPECT_NE(verdict.error().find("\"file:///aaa"), std::string::npos) << verdict.error();
}

TEST(GrantTable, HasItsEntriesInSixteenServicesOnce) {
  auto keys = manifest::granted_commands();
  std::set<std::string_view> unique(keys.begin(), keys.end());
  std::set<std::string_view> services;
  for (auto key : keys) services.insert(shell::split_service_key(key).service);
  // There are 129 keys, none twice, spread over 16 distinct service parts.
  EXPECT_EQ(keys.size(), 129u);
  EXPECT_EQ(unique.size(), keys.size());
  EXPECT_EQ(services.size(), 16u);
}

TEST(Pattern, StarStandsForAnyText) {
  // A star may match empty text, or run past the first c to a later one. The match is anchored at
  // both ends: abcb does not end in c, and xtel:1 has text before tel:.
  EXPECT_TRUE(shell::matches_pattern("https://*", "https://"));
  EXPECT_TRUE(shell::matches_pattern("a*b*c", "axxbyyc"));
  EXPECT_TRUE(shell::matches_pattern("a*c", "abcbc"));
  EXPECT_FALSE(shell::matches_pattern("a*c", "abcb"));
  EXPECT_FALSE(shell::matches_pattern("tel:*", "xtel:1"));
}

}  // namespace
}  // namespace calyphon
