/*
 * Checks how file paths reach the main page as a single "file-opened" event whose payload is the
 * paths in order. announce_files polls whether the page listens and sends once it does, or anyway
 * when its patience runs out. notify_launch_files returns at once and sends later from another
 * thread. handle_second_instance forwards every argument after the program's path and brings the
 * main window forward. SlowPageApp plays a page that starts listening late and records whether it
 * was listening at the moment of the emit.
 */
#include "app/file_announcements.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/second_instance.h"
#include "support/fake_shell.h"

namespace calyphon::app {
namespace {

using namespace std::chrono_literals;
using testing::FakeApp;
using Events = std::vector<std::pair<std::string, Json>>;

// A main page that installs its "file-opened" listener only after it has been asked a few times,
// like a page still loading on a busy machine. It notes whether it listened when the event came.
class SlowPageApp : public FakeApp {
 public:
  // asks_left_ counts down the listener queries still to be refused; once it reaches zero, every
  // later query answers true.
  explicit SlowPageApp(int asks_before_listening) : asks_left_(asks_before_listening) {}
  bool page_listens(std::string_view label, std::string_view event) override {
    // Only queries for the main page's "file-opened" listener use up an ask, and the count stops
    // at zero.
    if (label == "main" && event == "file-opened" && asks_left_ > 0) --asks_left_;
    return asks_left_ == 0;
  }
  void emit(const std::string& event, const Json& payload) override {
    // This is read before forwarding, so an emit sent after the wait can be told apart from one
    // sent anyway on timeout.
    listened_at_emit = asks_left_ == 0;
    FakeApp::emit(event, payload);
  }
  std::atomic<bool> listened_at_emit{false};

 private:
  std::atomic<int> asks_left_;
};

// The 1 ms delay and poll step keep the tests fast. The 10 s patience is far above the roughly 20
// ms that 20 refused asks take at one poll each, so the wait ends because the listener appears,
// not because time runs out.
const AnnouncementTiming kQuick{.delay = 1ms, .patience = 10s, .poll_interval = 1ms};

TEST(FileAnnouncements, WaitForALateListener) {
  SlowPageApp app(/*asks_before_listening=*/20);
  // Both paths arrive in a single event, in the order given, and unchanged whether absolute or
  // relative.
  announce_files(app, {"/a.mp3", "b.flac"}, kQuick);
  EXPECT_EQ(app.emitted(), (Events{{"file-opened", Json::array({"/a.mp3", "b.flac"})}}));
  EXPECT_TRUE(app.listened_at_emit);
}

TEST(FileAnnouncements, SendAnywayWhenThePageNeverListens) {
  FakeApp app;
  // A plain FakeApp never listens, so after 20 ms of patience the event still goes out rather than
  // being dropped.
  announce_files(app, {"/a.mp3"}, {.delay = 1ms, .patience = 20ms, .poll_interval = 1ms});
  EXPECT_EQ(app.emitted(), (Events{{"file-opened", Json::array({"/a.mp3"})}}));
}

TEST(FileAnnouncements, LaunchFilesArriveAfterTheirDelayFromAnotherThread) {
  FakeApp app;
  app.listening.insert({"main", "file-opened"});
  auto start = std::chrono::steady_clock::now();
  // No timing is passed, so the call's own delay applies; the empty check right after shows it
  // returns before sending.
  notify_launch_files(app, {"one.mp3", "two.mp3"});
  EXPECT_TRUE(app.emitted().empty());  // the call returns before the delay is up
  while (app.emitted().empty() && std::chrono::steady_clock::now() - start < 10s) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(app.emitted(), (Events{{"file-opened", Json::array({"one.mp3", "two.mp3"})}}));
}

TEST(SecondInstance, PassesEveryArgumentAfterTheProgramThenBringsMainForward) {
  FakeApp app;
  app.listening.insert({"main", "file-opened"});
  auto main = app.add_window("main");
  main->minimized = true;
  // Every argument after argv[0] passes through as given, including a flag-like one and an empty
  // one; the working directory "/home/me" is not joined onto "rel/a.mp3".
  handle_second_instance(app, {"/usr/bin/calyphon", "rel/a.mp3", "--not-a-flag", ""}, "/home/me");
  EXPECT_EQ(app.emitted(), (Events{{"file-opened", Json::array({"rel/a.mp3", "--not-a-flag", ""})}}));
  // The window is brought forward in this exact order, starting with unminimize because the window
  // starts minimized.
  EXPECT_EQ(main->calls, (std::vector<std::string>{"unminimize", "show", "focus"}));
}

TEST(SecondInstance, WithoutFilesOnlyBringsMainForward) {
  FakeApp app;
  auto main = app.add_window("main");
  // With only the program's path there is nothing to announce, so no event is sent, yet the window
  // still comes forward.
  handle_second_instance(app, {"/usr/bin/calyphon"}, "/");
  EXPECT_TRUE(app.emitted().empty());
  EXPECT_EQ(main->calls, (std::vector<std::string>{"unminimize", "show", "focus"}));
}

TEST(SecondInstance, DuringStartUpFilesWaitForTheMainPageToListen) {
  SlowPageApp app(/*asks_before_listening=*/20);
  // The second instance takes the same timing as announce_files and waits the same way for the
  // late listener.
  handle_second_instance(app, {"calyphon", "early.mp3"}, "/", kQuick);
  EXPECT_EQ(app.emitted(), (Events{{"file-opened", Json::array({"early.mp3"})}}));
  EXPECT_TRUE(app.listened_at_emit);
}

TEST(SecondInstance, FilesStillReachThePagesWithoutMain) {
  FakeApp app;
  // With neither a main window nor a listener, the files still go out once the 20 ms patience
  // ends.
  handle_second_instance(app, {"calyphon", "a.mp3"}, "/", {.delay = 1ms, .patience = 20ms, .poll_interval = 1ms});
  EXPECT_EQ(app.emitted(), (Events{{"file-opened", Json::array({"a.mp3"})}}));
}

}  // namespace
}  // namespace calyphon::app
