#include "app/file_announcements.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <sstream>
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
  explicit SlowPageApp(int asks_before_listening) : asks_left_(asks_before_listening) {}
  bool page_listens(std::string_view label, std::string_view event) override {
    if (label == "main" && event == "file-opened" && asks_left_ > 0) --asks_left_;
    return asks_left_ == 0;
  }
  void emit(const std::string& event, const Json& payload) override {
    listened_at_emit = asks_left_ == 0;
    FakeApp::emit(event, payload);
  }
  std::atomic<bool> listened_at_emit{false};

 private:
  std::atomic<int> asks_left_;
};

const AnnouncementTiming kQuick{.delay = 1ms, .patience = 10s, .poll_interval = 1ms};

TEST(FileAnnouncements, WaitForALateListener) {
  SlowPageApp app(/*asks_before_listening=*/20);
  AnnouncementOrder order;
  announce_files(app, {"/a.mp3", "b.flac"}, kQuick, order, order.next_generation());
  EXPECT_EQ(app.emitted(), (Events{{"file-opened", Json::array({"/a.mp3", "b.flac"})}}));
  EXPECT_TRUE(app.listened_at_emit);
}

TEST(FileAnnouncements, SendAnywayWhenThePageNeverListens) {
  FakeApp app;
  AnnouncementOrder order;
  announce_files(app, {"/a.mp3"}, {.delay = 1ms, .patience = 20ms, .poll_interval = 1ms}, order,
                 AnnouncementOrder::kLaunchGeneration);
  EXPECT_EQ(app.emitted(), (Events{{"file-opened", Json::array({"/a.mp3"})}}));
}

TEST(FileAnnouncements, LaunchFilesArriveAfterTheirDelayFromAnotherThread) {
  FakeApp app;
  app.listening.insert({"main", "file-opened"});
  auto start = std::chrono::steady_clock::now();
  AnnouncementOrder order;
  notify_launch_files(app, {"one.mp3", "two.mp3"}, order);
  EXPECT_TRUE(app.emitted().empty());  // the call returns before the delay is up
  while (app.emitted().empty() && std::chrono::steady_clock::now() - start < 10s) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(app.emitted(), (Events{{"file-opened", Json::array({"one.mp3", "two.mp3"})}}));
}

// A run of requests, one step a word group: "launch" (the command line named the file "launch"),
// "open X" (a desktop open request for X arrives), "second X" (a second launch hands over X, or
// nothing without X) and "due X" (X's delay is up). The files of the announcements sent, in order.
struct RequestsCase {
  std::vector<std::string> steps;
  std::vector<std::string> sent;
};

void PrintTo(const RequestsCase& c, std::ostream* os) {
  for (const auto& step : c.steps) *os << step << "; ";
}

class LatestRequest : public ::testing::TestWithParam<RequestsCase> {};

TEST_P(LatestRequest, WinsOverOlderOnesStillWaiting) {
  FakeApp app;
  app.listening.insert({"main", "file-opened"});
  AnnouncementOrder order;
  std::map<std::string, std::uint64_t> waiting;
  for (const auto& step : GetParam().steps) {
    std::istringstream words(step);
    std::string verb, file;
    words >> verb >> file;
    if (verb == "launch") waiting["launch"] = AnnouncementOrder::kLaunchGeneration;
    if (verb == "open") waiting[file] = order.next_generation();
    if (verb == "second") {
      std::vector<std::string> args{"calyphon"};
      if (!file.empty()) args.push_back(file);
      handle_second_instance(app, args, "/", kQuick, order);
    }
    if (verb == "due") announce_files(app, {file}, kQuick, order, waiting.at(file));
  }
  Events sent;
  for (const auto& file : GetParam().sent) sent.emplace_back("file-opened", Json::array({file}));
  EXPECT_EQ(app.emitted(), sent);
}

INSTANTIATE_TEST_SUITE_P(
    FileAnnouncements, LatestRequest,
    ::testing::Values(
        // A second launch 0.5 s after the first: its files stay, the first's delayed ones are dropped.
        RequestsCase{{"launch", "second b", "due launch"}, {"b"}},
        RequestsCase{{"launch", "open b", "due launch", "due b"}, {"b"}},
        RequestsCase{{"open a", "open b", "due b", "due a"}, {"b"}},
        RequestsCase{{"open a", "open b", "due a", "due b"}, {"b"}},
        // Requests one after the other are each sent; one without files supersedes nothing.
        RequestsCase{{"open a", "due a", "open b", "due b", "second c"}, {"a", "b", "c"}},
        RequestsCase{{"launch", "due launch", "second b"}, {"launch", "b"}},
        RequestsCase{{"launch", "second", "due launch"}, {"launch"}}));

TEST(SecondInstance, PassesEveryArgumentAfterTheProgramThenBringsMainForward) {
  FakeApp app;
  app.listening.insert({"main", "file-opened"});
  auto main = app.add_window("main");
  main->minimized = true;
  handle_second_instance(app, {"/usr/bin/calyphon", "rel/a.mp3", "--not-a-flag", ""}, "/home/me");
  EXPECT_EQ(app.emitted(), (Events{{"file-opened", Json::array({"rel/a.mp3", "--not-a-flag", ""})}}));
  EXPECT_EQ(main->calls, (std::vector<std::string>{"unminimize", "show", "focus"}));
}

TEST(SecondInstance, WithoutFilesOnlyBringsMainForward) {
  FakeApp app;
  auto main = app.add_window("main");
  handle_second_instance(app, {"/usr/bin/calyphon"}, "/");
  EXPECT_TRUE(app.emitted().empty());
  EXPECT_EQ(main->calls, (std::vector<std::string>{"unminimize", "show", "focus"}));
}

TEST(SecondInstance, DuringStartUpFilesWaitForTheMainPageToListen) {
  SlowPageApp app(/*asks_before_listening=*/20);
  handle_second_instance(app, {"calyphon", "early.mp3"}, "/", kQuick);
  EXPECT_EQ(app.emitted(), (Events{{"file-opened", Json::array({"early.mp3"})}}));
  EXPECT_TRUE(app.listened_at_emit);
}

TEST(SecondInstance, FilesStillReachThePagesWithoutMain) {
  FakeApp app;
  handle_second_instance(app, {"calyphon", "a.mp3"}, "/", {.delay = 1ms, .patience = 20ms, .poll_interval = 1ms});
  EXPECT_EQ(app.emitted(), (Events{{"file-opened", Json::array({"a.mp3"})}}));
}

}  // namespace
}  // namespace calyphon::app
