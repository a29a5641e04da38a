/*
 * Drives dispatch_from over a table of probe commands, each of which reads one argument type and
 * answers what it read. The tests check that accepted reads answer the value and that refused ones
 * name both the key and the command. The fixture builds a fake app with a "main" window and an
 * audio state over a real engine, so the same dispatch can also go to the program's command_table.
 * make_request hands back a slot that is filled when the request is answered; async commands leave
 * it empty until the fake app runs its tasks.
 */
#include "app/dispatcher.h"

#include <gtest/gtest.h>

#include "app/command_table.h"
#include "audio/engine/engine.h"
#include "commands/playback/page_events.h"
#include "support/fake_queue.h"
#include "support/fake_shell.h"

namespace calyphon::app {
namespace {

using testing::FakeApp;
using testing::make_request;

// One command per argument type, answering what it read, plus commands that show the order of
// reads and how failures travel.
int bodies_run = 0;

// Each entry holds a name, a run mode and a body; dispatch matches the name and runs the body with
// a CommandCall over the request's arguments.
const CommandEntry kTestTable[] = {
    {"read_text", Run::Sync, [](CommandCall& c) -> Result<Json> { return Json(c.text("v")); }},
    {"read_texts", Run::Sync, [](CommandCall& c) -> Result<Json> { return Json(c.texts("v")); }},
    {"read_flag", Run::Sync, [](CommandCall& c) -> Result<Json> { return Json(c.flag("v")); }},
    {"read_index", Run::Sync, [](CommandCall& c) -> Result<Json> { return Json(c.index("v")); }},
    {"read_f32", Run::Sync, [](CommandCall& c) -> Result<Json> { return Json(double(c.f32("v"))); }},
    {"read_f64", Run::Sync, [](CommandCall& c) -> Result<Json> { return Json(c.f64("v")); }},
    {"read_optional_f64", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       // An absent key and a null value both come back empty here and answer JSON null, as the
       // conversion cases expect.
       auto v = c.optional_f64("v");
       return v ? Json(*v) : Json(nullptr);
     }},
    {"two_args", Run::Sync,
     [](CommandCall& c) -> Result<Json> {
       // The reads run in this order, so when both are bad the index is the one named; a refused
       // read leaves the body before the count, so bodies_run counts only bodies that got past
       // both reads.
       auto index = c.index("index");
       auto gain = c.f32("gain");
       ++bodies_run;
       return Json::array({index, gain});
     }},
    {"fails", Run::Sync, [](CommandCall&) -> Result<Json> { return Error{"File not found"}; }},
    {"async_label", Run::Async, [](CommandCall& c) -> Result<Json> { return Json(c.text("label")); }},
    {"read_path", Run::Sync, [](CommandCall& c) -> Result<Json> { return Json(c.text("path")); }},
    {"read_paths", Run::Sync, [](CommandCall& c) -> Result<Json> { return Json(c.texts("paths")); }},
    {"read_track", Run::Sync, [](CommandCall& c) -> Result<Json> { return Json(c.track("track").path); }},
    {"read_tracks", Run::Sync, [](CommandCall& c) -> Result<Json> { return Json(c.tracks("tracks").size()); }},
};

class DispatcherTest : public ::testing::Test {
 protected:
  // Dispatches `command` with the JSON text `args` (none: raw bytes) and returns the answer.
  std::optional<testing::Answer> call(const std::string& command, std::optional<std::string> args) {
    // With args left out, body stays empty, which the dispatcher treats as raw bytes rather than
    // JSON.
    std::optional<Json> body;
    if (args) body = Json::parse(*args);
    auto [request, slot] = make_request(command, body, main_);
    // False means no entry has this name: nothing answered the request, so the slot is not read.
    taken_ = dispatch_from(kTestTable, app_, state_, request);
    if (!taken_) return std::nullopt;
    // For sync commands the slot already holds the answer here; for async ones it is still empty.
    return *slot;
  }

  FakeApp app_;
  std::shared_ptr<testing::FakeWindow> main_ = app_.add_window("main");
  AudioState state_{std::make_shared<audio::Engine>(std::make_shared<testing::FakeQueue>(),
                                                    std::make_shared<commands::PageEvents>(app_)),
                    nullptr, nullptr};
  bool taken_ = false;
};

// In PathsHoldingNulAreRefused a refused case's value holds the key the refusal names instead of
// an answer.
struct ConversionCase {
  const char* command;
  const char* args;
  bool accepted;
  const char* value;  // the answer's JSON text when accepted
};

TEST_F(DispatcherTest, ArgumentsConvertByTheirDeclaredType) {
  // 2.0 and 2e0 are refused as an index even though they are whole numbers, because their JSON
  // form is floating-point. 1e39 parses as a finite double but overflows a float.
  const ConversionCase cases[] = {
      {"read_index", R"({"v": 3})", true, "3"},
      {"read_index", R"({"v": 0})", true, "0"},
      {"read_index", R"({"v": 18446744073709551615})", true, "18446744073709551615"},
      {"read_index", R"({"v": -1})", false, ""},
      {"read_index", R"({"v": 2.5})", false, ""},
      {"read_index", R"({"v": 2.0})", false, ""},
      {"read_index", R"({"v": 2e0})", false, ""},
      {"read_index", R"({"v": "3"})", false, ""},
      {"read_index", R"({})", false, ""},
      {"read_index", R"({"v": null})", false, ""},
      {"read_f32", R"({"v": 1})", true, "1.0"},
      {"read_f32", R"({"v": 0.1})", true, "0.10000000149011612"},
      {"read_f32", R"({"v": "1"})", false, ""},
      {"read_f32", R"({"v": 3.4e38})", true, "3.3999999521443642e+38"},
      {"read_f32", R"({"v": 1e39})", false, ""},  // finite in JSON, infinite as a float
      {"read_f32", R"({"v": -1e39})", false, ""},
      {"read_f64", R"({"v": "3"})", false, ""},
      {"read_f64", R"({"v": -7})", true, "-7.0"},
      {"read_optional_f64", R"({})", true, "null"},
      {"read_optional_f64", R"({"v": null})", true, "null"},
      {"read_optional_f64", R"({"v": 12.25})", true, "12.25"},
      {"read_optional_f64", R"({"v": true})", false, ""},
      {"read_text", R"({"v": "a/b.mp3", "extra": 1})", true, R"("a/b.mp3")"},
      {"read_text", R"({"v": 5})", false, ""},
      {"read_texts", R"({"v": ["a", "b"]})", true, R"(["a","b"])"},
      {"read_texts", R"({"v": ["a", 1]})", false, ""},
      {"read_texts", R"({"v": "a"})", false, ""},
      {"read_flag", R"({"v": false})", true, "false"},
      {"read_flag", R"({"v": 0})", false, ""},
      // Arguments that are not an object read as absent.
      {"read_text", R"(["v"])", false, ""},
      {"read_optional_f64", R"([1, 2])", true, "null"},
      {"read_optional_f64", R"("v")", true, "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.args);
    auto answer = call(c.command, c.args);
    ASSERT_TRUE(answer.has_value()) << "unanswered";
    EXPECT_EQ(answer->resolved, c.accepted) << answer->value.dump();
    if (c.accepted) {
      EXPECT_EQ(answer->value.dump(), c.value);
    } else {
      // A refusal's value is a text. Only the quoted key and the command name are checked here;
      // the exact wording is pinned down by the tests below.
      std::string reason = answer->value.get<std::string>();
      EXPECT_NE(reason.find("\"v\""), std::string::npos) << reason;
      EXPECT_NE(reason.find(c.command), std::string::npos) << reason;
    }
  }
}

// The system would cut a path at its NUL and open another file: every text that names a file
// is refused whole, with the text that names the key.
TEST_F(DispatcherTest, PathsHoldingNulAreRefused) {
  const ConversionCase cases[] = {
      {"read_path", R"({"path": "/m/tone.flac\u0000.txt"})", false, "path"},
      {"read_paths", R"({"paths": ["/m/a.mp3", "/m/w\u0000.m3u"]})", false, "paths"},
      {"read_track", R"({"track": {"path": "/m/a\u0000b.mp3", "name": "a"}})", false, "track"},
      {"read_tracks", R"({"tracks": [{"path": "/m/a.mp3", "name": "a"}, {"path": "\u0000", "name": "b"}]})", false,
       "tracks"},
      {"read_path", R"({"path": "/m/tone.flac"})", true, R"("/m/tone.flac")"},
      {"read_text", R"({"v": "a label\u0000 may"})", true, R"("a label\u0000 may")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.args);
    auto answer = call(c.command, c.args);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->resolved, c.accepted) << answer->value.dump();
    if (c.accepted) {
      EXPECT_EQ(answer->value.dump(), c.value);
    } else {
      EXPECT_EQ(answer->value.get<std::string>(), "invalid argument \"" + std::string(c.value) + "\" for command \"" +
                                                      c.command + "\": a path cannot hold a NUL character");
    }
  }
}

TEST_F(DispatcherTest, RawBytesRejectEvenAnOptionalRead) {
  // Absent JSON would answer null, but raw bytes are refused even for an optional read.
  auto answer = call("read_optional_f64", std::nullopt);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->resolved);
}

TEST_F(DispatcherTest, FirstBadArgumentStopsTheCommandBeforeItsBody) {
  bodies_run = 0;
  // The index reads fine and the gain is missing, so the refusal names "gain".
  auto missing_gain = call("two_args", R"({"index": 2})");
  EXPECT_FALSE(missing_gain->resolved);
  EXPECT_NE(missing_gain->value.get<std::string>().find("\"gain\""), std::string::npos);

  // Both keys are bad; the index is read first, so its name is the one reported.
  auto bad_index = call("two_args", R"({"index": -1, "gain": "x"})");
  EXPECT_NE(bad_index->value.get<std::string>().find("\"index\""), std::string::npos)
      << "the first key in declared order is the one named";
  EXPECT_EQ(bodies_run, 0);

  // The key order in the JSON object does not matter; only the order of reads in the body does.
  auto good = call("two_args", R"({"gain": 1, "index": 4})");
  EXPECT_TRUE(good->resolved);
  EXPECT_EQ(bodies_run, 1);
}

// A gain or volume that only an infinity can hold is refused before it reaches the engine.
TEST_F(DispatcherTest, GainsBeyondFloatRangeAreRefusedByTheRealCommands) {
  const std::pair<const char*, const char*> cases[] = {
      {"update_eq", R"({"index": 3, "gain": 1e39})"},
      {"set_preamp", R"({"gain": -1e39})"},
      {"set_volume", R"({"volume": 1e39})"},
  };
  // These go through the program's real command_table, not kTestTable.
  for (auto [command, args] : cases) {
    auto [request, slot] = make_request(command, Json::parse(args), main_);
    ASSERT_TRUE(dispatch_from(command_table(), app_, state_, request)) << command;
    ASSERT_TRUE(slot->has_value());
    EXPECT_FALSE((*slot)->resolved) << command;
    EXPECT_EQ((*slot)->value.get<std::string>().rfind("invalid argument \"", 0), 0u) << (*slot)->value.dump();
  }
  // The EQ band 3 and preamp cells still hold 1.0f, which shows that the refused gains were never
  // written to the engine.
  EXPECT_EQ((*state_.engine->cells().eq_gains)[3].load(), 1.0f);
  EXPECT_EQ(state_.engine->cells().preamp->load(), 1.0f);
}

TEST_F(DispatcherTest, FailureTextBecomesTheRejectionReason) {
  // The body's Error text becomes the rejection value as it is, without the "invalid argument"
  // prefix.
  auto answer = call("fails", "{}");
  EXPECT_FALSE(answer->resolved);
  EXPECT_EQ(answer->value, Json("File not found"));
}

TEST_F(DispatcherTest, NamesMatchExactly) {
  // A name differing by case, by surrounding spaces or by a missing underscore, and the empty
  // name, all go unmatched.
  for (const char* name : {"Read_text", "read_text ", " read_text", "readtext", ""}) {
    auto [request, slot] = make_request(name, Json::object({{"v", "x"}}), main_);
    EXPECT_FALSE(dispatch_from(kTestTable, app_, state_, request)) << '"' << name << '"';
    EXPECT_FALSE(slot->has_value()) << "a request not taken is left to the shell";
    EXPECT_FALSE(request.answered());
    // The test answers the untaken request itself, as the shell would for an unknown command.
    request.reject("not found");
  }
}

TEST_F(DispatcherTest, AsyncCommandIsTakenAtOnceAndAnsweredFromItsTask) {
  auto [missing, missing_slot] = make_request("async_label", Json::object(), main_);
  // An async command is taken at once even when its argument is missing; the refusal comes only
  // from its task.
  EXPECT_TRUE(dispatch_from(kTestTable, app_, state_, missing));
  auto [good, good_slot] = make_request("async_label", Json::object({{"label", "settings"}}), main_);
  EXPECT_TRUE(dispatch_from(kTestTable, app_, state_, good));
  EXPECT_FALSE(missing_slot->has_value());
  EXPECT_FALSE(good_slot->has_value());

  // Running the queued tasks answers both requests: the one missing "label" is refused, and the
  // other answers "settings".
  app_.run_tasks();
  ASSERT_TRUE(missing_slot->has_value());
  EXPECT_FALSE((*missing_slot)->resolved);
  ASSERT_TRUE(good_slot->has_value());
  EXPECT_EQ((*good_slot)->value, Json("settings"));
}

// Saving tags can take as long as a copy of the file: it runs as a task, so no window waits on it.
TEST_F(DispatcherTest, TagSavingRunsOffTheEventLoop) {
  // The folder does not exist, so the task is expected to refuse with "File not found" once it
  // runs.
  const Json args = Json::parse(R"({"path":"/no/such/folder/a.flac","update":{"path":"p","name":"N"}})");
  auto [request, slot] = make_request("save_track_metadata", args, main_);
  // dispatch_command dispatches over the program's full table; the slot stays empty until the fake
  // app runs the task.
  EXPECT_TRUE(dispatch_command(app_, state_, request));
  EXPECT_FALSE(slot->has_value());

  app_.run_tasks();
  ASSERT_TRUE(slot->has_value());
  EXPECT_FALSE((*slot)->resolved);
  EXPECT_EQ((*slot)->value, Json("File not found"));
}

}  // namespace
}  // namespace calyphon::app
