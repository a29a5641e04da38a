/*
 * Checks how handle_menu_event turns a menu item id into an emitted event, a call on the main
 * window, or nothing. A table of ids tests the grammar: track ids need a known verb and an
 * unsigned decimal index that fits in 64 bits, while playlist and plain ids must match exactly,
 * case included. Window rows act only on the window labelled "main" and do nothing without it. The
 * reveal row emits from a detached thread, so its test polls until the event arrives.
 */
#include "app/menu_events.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/fake_shell.h"

namespace calyphon::app {
namespace {

using testing::FakeApp;
using Events = std::vector<std::pair<std::string, Json>>;

// Pairs a menu id with the exact events FakeApp must record, in order; an empty list means the id
// is ignored.
struct IdCase {
  std::string id;
  Events expected;
};

class MenuIds : public ::testing::TestWithParam<IdCase> {};

// A main window is always present, so any empty result comes from the id itself and not from a
// missing window.
TEST_P(MenuIds, SendTheirEventOrNothing) {
  FakeApp app;
  app.add_window("main");
  handle_menu_event(app, GetParam().id);
  EXPECT_EQ(app.emitted(), GetParam().expected) << "id: " << GetParam().id;
}

// The largest std::uint64_t; the case one above it, 18446744073709551616, must emit nothing rather
// than wrap around to zero.
const std::uint64_t kMax = 18446744073709551615ull;

// Worked cases: "+3" and "003" both parse as 3, while "-3", " 3", "3x", a trailing ":4" or a bare
// sign emit nothing. The verb is spelled "play_next" though its event uses a hyphen, so
// "play-next" is refused. Playlist and plain rows carry a null payload.
INSTANTIATE_TEST_SUITE_P(
    Grammar, MenuIds,
    ::testing::Values(
        IdCase{"track:play:3", {{"track-action-play", 3}}}, IdCase{"track:play:+3", {{"track-action-play", 3}}},
        IdCase{"track:play:003", {{"track-action-play", 3}}},
        IdCase{"track:play_next:0", {{"track-action-play-next", 0}}},
        IdCase{"track:edit:12", {{"track-action-edit", 12}}},
        IdCase{"track:remove:18446744073709551615", {{"track-action-remove", kMax}}},
        IdCase{"track:remove:18446744073709551616", {}}, IdCase{"track:remove:99999999999999999999", {}},
        IdCase{"track:play:-3", {}}, IdCase{"track:play:", {}}, IdCase{"track:play:+", {}}, IdCase{"track:play:-", {}},
        IdCase{"track:play:3x", {}}, IdCase{"track:play: 3", {}}, IdCase{"track:play:3:4", {}},
        IdCase{"track:Play:3", {}}, IdCase{"track:play-next:3", {}}, IdCase{"track:play", {}}, IdCase{"track::3", {}},
        IdCase{"Track:play:3", {}}, IdCase{"playlist:clear", {{"playlist-action-clear", nullptr}}},
        IdCase{"playlist:add", {{"playlist-action-add", nullptr}}},
        IdCase{"playlist:load", {{"playlist-action-load", nullptr}}}, IdCase{"playlist:", {}},
        IdCase{"playlist:clear ", {}}, IdCase{"playlist:Clear", {}}, IdCase{"settings", {{"menu-settings", nullptr}}},
        IdCase{"compact_mode", {{"menu-compact-mode", nullptr}}}, IdCase{"no_op", {}}, IdCase{"", {}},
        IdCase{"Settings", {}}, IdCase{"close ", {}}));

// A settings window is present too, to show that these rows are sent only to main and that neither
// row emits an event.
TEST(MenuWindowRows, CloseAndMinimizeActOnMain) {
  FakeApp app;
  auto main = app.add_window("main");
  auto settings = app.add_window("settings");
  handle_menu_event(app, "minimize");
  handle_menu_event(app, "close");
  EXPECT_EQ(main->calls, (std::vector<std::string>{"minimize", "close"}));
  EXPECT_TRUE(settings->calls.empty());
  EXPECT_TRUE(app.emitted().empty());
}

// Starting from true, two presses give false then true, and each press reports the state after the
// flip.
TEST(MenuWindowRows, AlwaysOnTopFlipsMainAndReportsTheNewState) {
  FakeApp app;
  auto main = app.add_window("main");
  main->always_on_top = true;
  handle_menu_event(app, "always_on_top");
  EXPECT_FALSE(main->always_on_top);
  handle_menu_event(app, "always_on_top");
  EXPECT_TRUE(main->always_on_top);
  EXPECT_EQ(app.emitted(), (Events{{"menu-always-on-top", false}, {"menu-always-on-top", true}}));
}

// With only a settings window, none of the three window rows falls back to it.
TEST(MenuWindowRows, DoNothingWithoutMain) {
  FakeApp app;
  auto settings = app.add_window("settings");
  for (const char* id : {"close", "minimize", "always_on_top"}) handle_menu_event(app, id);
  EXPECT_TRUE(app.emitted().empty());
  EXPECT_TRUE(settings->calls.empty());
}

// Records which thread sent each event, so the reveal row's own thread can be seen.
class ThreadRecordingApp : public FakeApp {
 public:
  // The base records the event first; the sender id is then stored under the mutex because the
  // detached thread writes it while the test thread reads it.
  void emit(const std::string& event, const Json& payload) override {
    FakeApp::emit(event, payload);
    std::lock_guard g(mutex);
    sender = std::this_thread::get_id();
  }
  std::thread::id sender;
};

// No main window is added, so reveal must not depend on one.
TEST(MenuTrackRows, RevealIsSentFromAThreadOfItsOwn) {
  ThreadRecordingApp app;
  handle_menu_event(app, "track:reveal:2");
  // The detached sender has no handle to join; wait for its one event.
  for (int i = 0; i < 1000 && app.emitted().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The poll gives up after about five seconds (1000 waits of 5 ms), so this fails instead of
  // hanging when no event came.
  ASSERT_EQ(app.emitted(), (Events{{"track-action-reveal", 2}}));
  std::lock_guard g(app.mutex);
  // A different thread id shows the event was not emitted synchronously inside handle_menu_event.
  EXPECT_NE(app.sender, std::this_thread::get_id());
}

}  // namespace
}  // namespace calyphon::app
