/*
 * Checks how the shell reads the page's bridge text into a command and its arguments.
 * parse_bridge_message refuses anything but an object with a non-empty cmd, text over the size
 * bound, objects with too many or repeated keys, and nesting that is too deep, with refusals kept
 * short. nesting_depth measures brackets without parsing and skips those inside strings. The
 * remaining tests cover which pages count as the program's own, how navigation is judged, and how
 * answers are wrapped as {"ok":…} or {"err":…} text.
 */
#include "shell/bridge_message.h"

#include <gtest/gtest.h>

#include "shell/navigation.h"

namespace calyphon {
namespace {

// nested(3) is "[[[]]]": depth brackets in, the same number out.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The 5000-deep array is refused by depth, while 5000 brackets inside a string are accepted
// because the depth scan skips string contents.
TEST(BridgeMessage, RefusesEveryShapeButCmdAndArgs) {
  struct Case {
    const char* what;
    std::string text;
    const char* refusal;  // part of the text the page gets, or null when accepted
  };
  const Case cases[] = {
      {"not JSON", "{cmd: play}", "not JSON"},
      {"truncated", "{\"cmd\":\"x\"", "not JSON"},
      {"a string", "\"play_track\"", "must be an object"},
      {"an array", "[\"play_track\", {}]", "must be an object"},
      {"null", "null", "must be an object"},
      {"no command", "{\"args\":{}}", "names no command"},
      {"empty command", "{\"cmd\":\"\"}", "names no command"},
      {"command not text", "{\"cmd\":42}", "names no command"},
      {"args nested thousands deep", "{\"cmd\":\"x\",\"args\":{\"a\":" + nested(5000) + "}}", "nests deeper"},
      {"well formed", "{\"cmd\":\"play_track\",\"args\":{\"path\":\"/a.mp3\"}}", nullptr},
      {"brackets inside strings do not count", "{\"cmd\":\"x\",\"args\":{\"p\":\"" + std::string(5000, '[') + "\"}}",
       nullptr},
  };
  for (const auto& c : cases) {
    // false marks a text message. With true the message is raw bytes, and args comes back empty,
    // as ReadsArguments shows.
    auto call = shell::parse_bridge_message(c.text, false);
    if (c.refusal == nullptr) {
      EXPECT_TRUE(call.ok()) << c.what << ": " << (call.ok() ? "" : call.error());
    } else {
      ASSERT_FALSE(call.ok()) << c.what;
      EXPECT_NE(call.error().find(c.refusal), std::string::npos) << c.what << ": " << call.error();
    }
  }
}

// {"cmd":"x","args":{"k0":0,"k1":1,...}} with `keys` keys.
std::string many_keys(std::size_t keys) {
  // many_keys(2) gives {"cmd":"x","args":{"k0":0,"k1":1}}; each key's value is its own index.
  std::string text = "{\"cmd\":\"x\",\"args\":{";
  for (std::size_t i = 0; i < keys; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  return text + "}}";
}

TEST(BridgeMessage, RefusesWhatNoMessageHolds) {
  struct Case {
    const char* what;
    std::string text;
    const char* refusal;
  };
  // The repeated-key case inserts ",\"k5\":0" two characters before the end, just ahead of the
  // closing "}}", so k5 appears twice among 100 keys.
  const Case cases[] = {
      {"larger than a message may be",
       "{\"cmd\":\"x\",\"args\":{\"p\":\"" + std::string(shell::kMaxMessageBytes, 'a') + "\"}}",
       "more than the 64 MiB"},
      // Read the library's way, 100,000 keys take over a minute; refused here at the bound.
      {"an object of 100,000 keys", many_keys(100'000), "more than 10000 keys"},
      {"a key named twice", R"({"cmd":"x","args":{"path":"/a","path":"/b"}})", "same key twice"},
      {"a key named twice among many", many_keys(100).insert(many_keys(100).size() - 2, ",\"k5\":0"), "same key twice"},
      // Every refusal of a call names its command.
      {"a command name of megabytes", "{\"cmd\":\"" + std::string(10 << 20, 'x') + "\"}", "longer than the 4096"},
  };
  for (const auto& c : cases) {
    auto call = shell::parse_bridge_message(c.text, false);
    ASSERT_FALSE(call.ok()) << c.what;
    EXPECT_NE(call.error().find(c.refusal), std::string::npos) << c.what << ": " << call.error();
    // Refusals stay under 1000 characters even when the command name alone is 10 MiB.
    EXPECT_LT(call.error().size(), 1000u) << c.what;
  }
}

TEST(BridgeMessage, ReadsLargeMessagesWithTheirKeysInOrder) {
  // Exactly kMaxObjectKeys keys are accepted, and items() yields them in the order they were sent,
  // k0 to k9999.
  auto call = shell::parse_bridge_message(many_keys(shell::kMaxObjectKeys), false);
  ASSERT_TRUE(call.ok()) << call.error();
  const Json& args = *call.value().args;
  ASSERT_EQ(args.size(), shell::kMaxObjectKeys);
  std::size_t i = 0;
  for (const auto& [key, value] : args.items()) {
    ASSERT_EQ(key, "k" + std::to_string(i));
    ASSERT_EQ(value, i++);
  }
  EXPECT_EQ(args.find("k9999").value(), 9999);

  // What the page's tables send: many small records, read whole.
  Json tracks = Json::array();
  // 20,000 nine-field records make a message of megabytes that must round-trip unchanged.
  for (int t = 0; t < 20'000; ++t)
    tracks.push_back({{"path", "/music/Artist/Album/" + std::to_string(t) + " - Title.flac"},
                      {"name", "Title"},
                      {"artist", "Artist"},
                      {"album", "Album"},
                      {"duration", 215},
                      {"cover", nullptr},
                      {"lyrics", nullptr},
                      {"startTime", nullptr},
                      {"endTime", nullptr}});
  Json message = {{"cmd", "save_m3u"}, {"args", {{"path", "/music/all.m3u"}, {"tracks", tracks}}}};
  auto playlist = shell::parse_bridge_message(message.dump(), false);
  ASSERT_TRUE(playlist.ok()) << playlist.error();
  EXPECT_EQ(*playlist.value().args, message["args"]);
}

TEST(BridgeMessage, ReadsArguments) {
  auto call = shell::parse_bridge_message(R"({"cmd":"seek","args":{"time":2.5}})", false);
  ASSERT_TRUE(call.ok());
  EXPECT_EQ(call.value().command, "seek");
  EXPECT_EQ(call.value().args, (Json{{"time", 2.5}}));

  auto no_args = shell::parse_bridge_message(R"({"cmd":"pause"})", false);
  ASSERT_TRUE(no_args.ok());
  EXPECT_EQ(no_args.value().args, Json::object());

  // Raw bytes reach the command as "no JSON body", which its argument reading refuses by name.
  auto bytes = shell::parse_bridge_message(R"({"cmd":"play_track"})", true);
  ASSERT_TRUE(bytes.ok());
  EXPECT_FALSE(bytes.value().args.has_value());
}

TEST(BridgeMessage, DepthIsMeasuredWithoutParsing) {
  // The depth is 4, counting {, [, { and [. In the second text the escaped quote keeps the
  // brackets inside the string, so the depth is 0.
  EXPECT_EQ(shell::nesting_depth("{\"a\":[1,{\"b\":[]}]}", 100), 4u);
  EXPECT_EQ(shell::nesting_depth("\"\\\"[[[\"", 100), 0u);
  // Stops at the limit instead of walking a huge input to its end.
  EXPECT_EQ(shell::nesting_depth(nested(100000), 10), 11u);
}

// The host must be exactly "app", so a longer host or a user part before "@" is refused.
TEST(OwnPage, OnlyTheProgramsSchemeAndHost) {
  EXPECT_TRUE(shell::is_own_page("calyphon://app/index.html"));
  EXPECT_TRUE(shell::is_own_page("calyphon://app/index.html?window=settings"));
  EXPECT_FALSE(shell::is_own_page("calyphon://app.example.org/index.html"));
  EXPECT_FALSE(shell::is_own_page("calyphon://app@example.org/"));
  EXPECT_FALSE(shell::is_own_page("https://app/index.html"));
  EXPECT_FALSE(shell::is_own_page("about:blank"));
  EXPECT_FALSE(shell::is_own_page(""));
}

TEST(Navigation, LoadsOwnPagesAndHandsUserLinksOutside) {
  using shell::Navigation;
  // The program's own page loads even without the flag. Web and mailto addresses go outside only
  // with it, and file and data addresses are refused either way.
  EXPECT_EQ(shell::judge_navigation("calyphon://app/index.html", false), Navigation::Load);
  EXPECT_EQ(shell::judge_navigation("https://example.org", true), Navigation::OpenOutside);
  EXPECT_EQ(shell::judge_navigation("mailto:a@b.c", true), Navigation::OpenOutside);
  EXPECT_EQ(shell::judge_navigation("https://example.org", false), Navigation::Refuse);
  EXPECT_EQ(shell::judge_navigation("file:///etc/passwd", true), Navigation::Refuse);
  EXPECT_EQ(shell::judge_navigation("data:text/html,x", true), Navigation::Refuse);
}

TEST(Envelope, NeverThrowsOnBytesThatAreNotUtf8) {
  // 0xe9 is a lone Latin-1 byte and not valid UTF-8; envelope_ok must still give text instead of
  // throwing.
  std::string path = "/music/caf\xe9.mp3";  // a Latin-1 file name
  EXPECT_NO_THROW((void)shell::envelope_ok(Json{{"path", path}}));
  EXPECT_EQ(shell::envelope_err(Json("boom")), R"({"err":"boom"})");
}

TEST(Envelope, IsTheTextOfTheWrappingObject) {
  // The last value, a string with invalid UTF-8, checks that both envelopes match to_json_text of
  // the wrapping object in that case too.
  for (const Json& value : {Json(nullptr), Json("a \"quoted\"\n\u00e9 text"),
                            Json::parse(R"([{"path":"/a","duration":3},[],{}])"), Json(std::string("caf\xe9"))}) {
    EXPECT_EQ(shell::envelope_ok(value), shell::to_json_text(Json{{"ok", value}})) << value.dump();
    EXPECT_EQ(shell::envelope_err(value), shell::to_json_text(Json{{"err", value}})) << value.dump();
  }
}

}  // namespace
}  // namespace calyphon
