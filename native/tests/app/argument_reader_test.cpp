// The one argument reader, through both of its users: the program's commands (the dispatcher)
// and the shell services (CommandService). Each case reads one kind of value from one call's
// arguments and is sent to both; both answer the value, or refuse with the same text but for the
// name of the call.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/command_table.h"
#include "app/dispatcher.h"
#include "audio/engine/engine.h"
#include "commands/playback/page_events.h"
#include "services/command_service.h"
#include "shell/bridge_message.h"
#include "support/fake_queue.h"
#include "support/fake_shell.h"

namespace calyphon::app {
namespace {

using testing::Answer;
using testing::make_request;

// What each probe command reads, as the dispatcher's and the service's bodies read it alike.
using Read = Json (*)(const shell::Arguments&);
constexpr std::pair<const char*, Read> kReads[] = {
    {"text", [](const shell::Arguments& a) { return Json(a.text("v")); }},
    {"path", [](const shell::Arguments& a) { return Json(a.text("path")); }},
    {"paths", [](const shell::Arguments& a) { return Json(a.texts("paths")); }},
    {"optional_text", [](const shell::Arguments& a) { return Json(a.optional_text("v").value_or("none")); }},
    {"long_text", [](const shell::Arguments& a) { return Json(a.long_text("v").size()); }},
    {"flag", [](const shell::Arguments& a) { return Json(a.flag("v")); }},
    {"flag_or_true", [](const shell::Arguments& a) { return Json(a.flag("v", true)); }},
    {"index", [](const shell::Arguments& a) { return Json(a.index("v")); }},
    {"f32", [](const shell::Arguments& a) { return Json(double(a.f32("v"))); }},
    {"f64", [](const shell::Arguments& a) { return Json(a.f64("v")); }},
    {"optional_array", [](const shell::Arguments& a) { return a.optional_array("v"); }},
};

// A command entry's body is a plain function: one per read.
template <std::size_t I>
Result<Json> probe(CommandCall& c) {
  return kReads[I].second(c);
}

template <std::size_t... I>
std::vector<CommandEntry> probe_table(std::index_sequence<I...>) {
  return {CommandEntry{kReads[I].first, Run::Sync, &probe<I>}...};
}

class ProbeService : public services::CommandService {
 public:
  ProbeService() : CommandService("probe") {
    for (const auto& [name, read] : kReads)
      answering(name, [read = read](shell::App&, const services::ServiceArgs& a, shell::Request&) -> Result<Json> {
        return read(a);
      });
  }
};

struct ReaderCase {
  const char* read;
  std::optional<std::string> args;  // JSON text; none: raw bytes
  bool accepted;
  std::string answer;  // the value's JSON text, or the quoted key, a colon and the reason
};

// The refusal of call `name` for `refused`, a quoted key, a colon and the reason.
Json invalid(const std::string& name, const std::string& refused) {
  const std::size_t colon = refused.find(':');
  return Json("invalid argument " + refused.substr(0, colon) + " for command \"" + name + "\"" + refused.substr(colon));
}

const std::string kLongest(shell::kMaxPathOrLabelBytes, 'a');

const ReaderCase kCases[] = {
    // Missing and null.
    {"text", R"({})", false, R"("v": missing required key)"},
    {"text", R"({"v": null})", false, R"("v": missing required key)"},
    {"index", R"({"other": 1})", false, R"("v": missing required key)"},
    {"optional_text", R"({})", true, R"("none")"},
    {"flag_or_true", R"({"v": null})", true, "true"},
    {"optional_array", R"({})", true, "null"},
    {"text", R"(["v"])", false, R"("v": missing required key)"},  // not an object: no keys
    {"text", std::nullopt, false, R"("v": the arguments are raw bytes, not JSON)"},
    {"flag_or_true", std::nullopt, false, R"("v": the arguments are raw bytes, not JSON)"},
    // Wrong types.
    {"text", R"({"v": 5})", false, R"("v": expected a string, found an integer)"},
    {"paths", R"({"paths": ["/m/a.mp3", 1]})", false,
     R"("paths": expected an array of strings, found an element that is an integer)"},
    {"optional_text", R"({"v": true})", false, R"("v": expected a string or null, found a boolean)"},
    {"flag", R"({"v": 0})", false, R"("v": expected a boolean, found an integer)"},
    {"flag_or_true", R"({"v": "yes"})", false, R"("v": expected a boolean or null, found a string)"},
    {"f64", R"({"v": "3"})", false, R"("v": expected a number, found a string)"},
    {"optional_array", R"({"v": "x"})", false, R"("v": expected an array or null, found a string)"},
    {"optional_array", R"({"v": ["x", 1]})", true, R"(["x",1])"},
    // NUL in a path, and texts longer than a path may be.
    {"path", R"({"path": "/m/tone.flac\u0000.txt"})", false, R"("path": a path cannot hold a NUL character)"},
    {"paths", R"({"paths": ["/m/a.mp3", "/m/w\u0000.m3u"]})", false, R"("paths": a path cannot hold a NUL character)"},
    {"text", R"({"v": "a label\u0000 may"})", true, R"("a label\u0000 may")"},
    {"text", R"({"v": ")" + kLongest + R"("})", true, R"(")" + kLongest + R"(")"},
    {"text", R"({"v": ")" + kLongest + R"(a"})", false,
     R"("v": a text of 4097 bytes, longer than the 4096 a path or label may hold)"},
    {"long_text", R"({"v": ")" + kLongest + kLongest + R"("})", true, "8192"},
    // Huge and ill-formed numbers.
    {"index", R"({"v": 18446744073709551615})", true, "18446744073709551615"},
    {"index", R"({"v": 18446744073709551616})", false,
     R"("v": expected a non-negative integer, found a floating-point number)"},
    {"index", R"({"v": 1e30})", false, R"("v": expected a non-negative integer, found a floating-point number)"},
    {"index", R"({"v": -1})", false, R"("v": expected a non-negative integer, found a negative integer)"},
    {"f32", R"({"v": 1e39})", false, R"("v": expected a number within 32-bit float range, found 1e+39)"},
    {"f32", R"({"v": 3.4e38})", true, "3.3999999521443642e+38"},
    {"f64", R"({"v": 1e308})", true, "1e+308"},
};

class ArgumentReaderTest : public ::testing::Test {
 protected:
  Answer through_dispatcher(const std::string& command, std::optional<Json> body) {
    auto [request, slot] = make_request(command, std::move(body), main_);
    EXPECT_TRUE(dispatch_from(table_, app_, state_, request));
    return slot->value_or(Answer{false, "no answer"});
  }

  Answer through_service(const std::string& command, std::optional<Json> body) {
    auto [request, slot] = make_request("plugin:probe|" + command, std::move(body), main_);
    service_.handle(app_, command, std::move(request));
    return slot->value_or(Answer{false, "no answer"});
  }

  testing::FakeApp app_;
  std::shared_ptr<testing::FakeWindow> main_ = app_.add_window("main");
  AudioState state_{std::make_shared<audio::Engine>(std::make_shared<testing::FakeQueue>(),
                                                    std::make_shared<commands::PageEvents>(app_)),
                    nullptr, nullptr};
  std::vector<CommandEntry> table_ = probe_table(std::make_index_sequence<std::size(kReads)>());
  ProbeService service_;
};

TEST_F(ArgumentReaderTest, CommandsAndServicesReadAndRefuseAlike) {
  for (const ReaderCase& c : kCases) {
    const std::string args = c.args.value_or("raw bytes");
    SCOPED_TRACE(std::string(c.read) + " " + args.substr(0, 80));
    const std::optional<Json> body = c.args ? std::optional<Json>(Json::parse(*c.args)) : std::nullopt;
    const std::pair<std::string, Answer> answers[] = {
        {c.read, through_dispatcher(c.read, body)},
        {"probe|" + std::string(c.read), through_service(c.read, body)},
    };
    for (const auto& [name, answer] : answers) {
      EXPECT_EQ(answer.resolved, c.accepted) << name << ": " << answer.value.dump();
      if (c.accepted)
        EXPECT_EQ(answer.value.dump(), c.answer) << name;
      else
        EXPECT_EQ(answer.value, invalid(name, c.answer)) << name;
    }
  }
}

// The three commands that open a track read it as one: "path", then "startTime" and "endTime".
// A bad one refuses the call before anything is opened.
TEST_F(ArgumentReaderTest, TheOpeningCommandsReadTheirTrackAlike) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"startTime": 1})", R"("path": missing required key)"},
      {R"({"path": "/m/a\u0000.flac"})", R"("path": a path cannot hold a NUL character)"},
      {R"({"path": "/m/a.flac", "startTime": "0"})", R"("startTime": expected a number or null, found a string)"},
      {R"({"path": "/m/a.flac", "startTime": 0, "endTime": [1]})",
       R"("endTime": expected a number or null, found an array)"},
  };
  for (const char* command : {"play_track", "preload_track", "prequeue_next_track"})
    for (const auto& [args, reason] : cases) {
      SCOPED_TRACE(std::string(command) + " " + args);
      auto [request, slot] = make_request(command, Json::parse(args), main_);
      ASSERT_TRUE(dispatch_from(command_table(), app_, state_, request));
      ASSERT_TRUE(slot->has_value());
      EXPECT_FALSE((*slot)->resolved);
      EXPECT_EQ((*slot)->value, invalid(command, reason));
    }
}

}  // namespace
}  // namespace calyphon::app
