// The desktop commands as the page calls them: through the dispatcher, by name, with JSON.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/dispatcher.h"
#include "desktop/focus/previous_frontmost_app.h"
#include "desktop/media_controls/system_controls.h"
#include "support/fake_shell.h"

namespace calyphon::app {
namespace {

using shell::MenuItem;
using testing::FakeApp;
using testing::FakeWindow;

// Holds one FakeApp with a main window, and every request is sent from main, so shown menus
// collect in main->menus.
class SystemCommands : public ::testing::Test {
 protected:
  // Dispatches `command` from the main window and returns its answer, running async tasks.
  testing::Answer call(const std::string& command, Json args = Json::object()) {
    // make_request gives the request and a handle to its optional answer, which the command fills
    // in when it resolves or rejects.
    auto [request, answer] = testing::make_request(command, std::move(args), main);
    // dispatch_command must take the command; run_tasks then runs the work async commands queued,
    // so the answer is set before it is read.
    EXPECT_TRUE(dispatch_command(app, state, request));
    app.run_tasks();
    EXPECT_TRUE(answer->has_value()) << command;
    // A missing answer gives a default Answer, so the test reports that failure and carries on.
    return answer->value_or(testing::Answer{});
  }

  FakeApp app;
  std::shared_ptr<FakeWindow> main = app.add_window("main");
  // The desktop's parts; no command here reaches the engine.
  AudioState state{nullptr, std::make_shared<desktop::MediaControlsCell>(),
                   std::make_shared<desktop::PreviousFrontmostApp>()};
};

// One expected menu row; by default it is enabled, unchecked and has no accelerator.
struct Row {
  MenuItem::Kind kind;
  std::string id, label;
  bool enabled = true, checked = false;
  std::optional<std::string> accelerator = std::nullopt;
};

// Separators are compared by kind only, since their id and label are empty; SCOPED_TRACE numbers
// the rows from 1 in failure messages.
void expect_rows(const shell::Menu& menu, const std::vector<Row>& rows) {
  ASSERT_EQ(menu.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(menu[i].kind, rows[i].kind);
    if (rows[i].kind == MenuItem::Kind::Separator) continue;
    EXPECT_EQ(menu[i].id, rows[i].id);
    EXPECT_EQ(menu[i].label, rows[i].label);
    EXPECT_EQ(menu[i].enabled, rows[i].enabled);
    EXPECT_EQ(menu[i].checked, rows[i].checked);
    EXPECT_EQ(menu[i].accelerator, rows[i].accelerator);
  }
}

constexpr auto Normal = MenuItem::Kind::Normal;
constexpr auto Check = MenuItem::Kind::Check;
const Row Separator{MenuItem::Kind::Separator, "", ""};

TEST_F(SystemCommands, WindowMenuTakesItsChecksFromTheArguments) {
  // The two booleans set the checks of the first two rows; the command resolves with null.
  auto answer = call("show_context_menu", {{"isAlwaysOnTop", true}, {"isCompact", false}});
  EXPECT_TRUE(answer.resolved);
  EXPECT_EQ(answer.value, nullptr);
  ASSERT_EQ(main->menus.size(), 1u);
  expect_rows(main->menus[0], {
                                  {Check, "always_on_top", "Always on Top", true, true, "CmdOrCtrl+T"},
                                  {Check, "compact_mode", "Compact Mode", true, false},
                                  {Normal, "settings", "Settings", true, false, "CmdOrCtrl+,"},
                                  Separator,
                                  {Normal, "minimize", "Minimize"},
                                  {Normal, "close", "Close"},
                              });
  call("show_context_menu", {{"isAlwaysOnTop", false}, {"isCompact", true}});
  // The second call adds a second menu rather than replacing the first.
  EXPECT_FALSE(main->menus[1][0].checked);
  EXPECT_TRUE(main->menus[1][1].checked);
}

TEST_F(SystemCommands, TrackMenuHeadsWithThePositionAndCarriesTheIndex) {
  // Worked: index 41 gives the header "42 Intro", the 1-based position, while each action id
  // carries the 0-based 41; the header is disabled under the id no_op.
  call("show_track_context_menu", {{"index", 41u}, {"name", "Intro"}});
  ASSERT_EQ(main->menus.size(), 1u);
  expect_rows(main->menus[0], {
                                  {Normal, "no_op", "42 Intro", false},
                                  Separator,
                                  {Normal, "track:play:41", "Play"},
                                  {Normal, "track:play_next:41", "Play Next"},
                                  Separator,
                                  {Normal, "track:reveal:41", "Show in File Manager"},
                                  {Normal, "track:edit:41", "Edit Tags..."},
                                  Separator,
                                  {Normal, "track:remove:41", "Remove from Playlist"},
                              });
}

// Index 0 with an empty name gives "1 ", keeping the space. The largest uint64 index shows the
// header adds one without wrapping, printing 18446744073709551616, while the ids keep the raw
// value.
TEST_F(SystemCommands, TrackMenuHeaderEdgeCases) {
  call("show_track_context_menu", {{"index", 0u}, {"name", ""}});
  call("show_track_context_menu", {{"index", 18446744073709551615ull}, {"name", "Last"}});
  EXPECT_EQ(main->menus.at(0)[0].label, "1 ");
  EXPECT_EQ(main->menus.at(0)[2].id, "track:play:0");
  EXPECT_EQ(main->menus.at(1)[0].label, "18446744073709551616 Last");
  EXPECT_EQ(main->menus.at(1)[8].id, "track:remove:18446744073709551615");
}

// Without a name the call is rejected before any menu is shown.
TEST_F(SystemCommands, TrackMenuWithoutANameIsRejectedAndShowsNothing) {
  auto answer = call("show_track_context_menu", {{"index", 2u}});
  EXPECT_FALSE(answer.resolved);
  EXPECT_TRUE(main->menus.empty());
}

TEST_F(SystemCommands, PlaylistMenu) {
  call("show_playlist_context_menu");
  ASSERT_EQ(main->menus.size(), 1u);
  expect_rows(main->menus[0], {
                                  {Normal, "playlist:add", "Add Tracks..."},
                                  {Normal, "playlist:load", "Load Playlist File..."},
                                  Separator,
                                  {Normal, "playlist:clear", "Clear Playlist"},
                              });
}

// The dump is compared as text, so both the values and the key order count.
TEST_F(SystemCommands, VersionRecordIsExactInContentAndKeyOrder) {
  auto answer = call("get_app_version_info");
  EXPECT_EQ(answer.value.dump(), R"({"build":"119","build_date":"2026-03-16","version":"0.9.3"})");
}

TEST_F(SystemCommands, VersionRecordTakesTheVersionTheApplicationIsBuiltWith) {
  // Changing identity_record changes the answer, so the version is read from the app and not fixed
  // in the command.
  app.identity_record.version = "1.4.0";
  EXPECT_EQ(call("get_app_version_info").value.at("version"), "1.4.0");
}

// With none of the known settings programs on PATH the page is still answered at once, with
// null, and the reason goes to the log.
TEST_F(SystemCommands, DefaultAppsSettingsWithoutASettingsProgramAnswersNullAndSaysWhy) {
  // PATH is pointed at a new empty folder so no settings program can be found; the process id
  // keeps concurrent runs apart.
  std::string old_path = std::getenv("PATH");
  auto empty = std::filesystem::temp_directory_path() / ("calyphon-no-programs-" + std::to_string(getpid()));
  std::filesystem::create_directories(empty);
  setenv("PATH", empty.c_str(), 1);
  ::testing::internal::CaptureStderr();
  auto answer = call("open_default_apps_settings");
  std::string log = ::testing::internal::GetCapturedStderr();
  // PATH is restored and the folder removed before any assertion, so a failed check leaves neither
  // behind.
  setenv("PATH", old_path.c_str(), 1);
  std::filesystem::remove_all(empty);
  EXPECT_TRUE(answer.resolved) << answer.value;
  EXPECT_EQ(answer.value, Json(nullptr));
  EXPECT_NE(log.find("no default-applications settings program is installed"), std::string::npos) << log;
}

// Shows the command takes the request without answering it at once: dispatch only queues the task,
// and the task then rejects.
TEST_F(SystemCommands, FocusWindowRejectsAnUnknownLabelFromItsTask) {
  auto [request, answer] = testing::make_request("focus_window", Json{{"label", "nowhere"}}, main);
  ASSERT_TRUE(dispatch_command(app, state, request));
  EXPECT_FALSE(answer->has_value());  // taken at once, answered by the task
  app.run_tasks();
  ASSERT_TRUE(answer->has_value());
  EXPECT_FALSE((*answer)->resolved);
  EXPECT_EQ((*answer)->value, "Window not found");
}

// Each command resolves with null, and afterwards both secondary windows exist.
TEST_F(SystemCommands, WindowCommandsAreRegistered) {
  EXPECT_EQ(call("cycle_windows").value, nullptr);
  EXPECT_EQ(call("open_settings_window").value, nullptr);
  EXPECT_EQ(call("open_tag_editor", {{"path", "/a b.mp3"}}).value, nullptr);
  EXPECT_EQ(call("focus_window", {{"label", "settings"}}).value, nullptr);
  EXPECT_NE(app.window("settings"), nullptr);
  EXPECT_NE(app.window("tag_editor"), nullptr);
}

}  // namespace
}  // namespace calyphon::app
