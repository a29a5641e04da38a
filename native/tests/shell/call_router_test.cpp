/*
 * Checks how CallRouter sends each request. The Routed fixture builds a router on the manifest's
 * grant policy, with a fallback handler that takes only get_audio_time. It registers a
 * CountingService named dialog and collects each answer through a RecordingResponder into a shared
 * slot. The tests cover delivery to the handler and to the service, refusals of unknown,
 * unavailable or ungranted commands, calls from a foreign page, and a second service under a name
 * already taken.
 */
#include "shell/call_router.h"

#include <gtest/gtest.h>

#include "manifest/grants.h"
#include "support/fake_shell.h"

namespace calyphon {
namespace {

using testing::Answer;
using testing::FakeApp;
using testing::RecordingResponder;

class CountingService : public shell::Service {
 public:
  explicit CountingService(std::string name) : name_(std::move(name)) {}
  std::string_view name() const override { return name_; }
  void handle(shell::App&, std::string_view command, shell::Request request) override {
    seen.emplace_back(command);
    request.resolve("handled");
  }
  std::vector<std::string> seen;

 private:
  std::string name_;
};

struct Routed {
  FakeApp app;
  int commands_taken = 0;
  CountingService* dialog = nullptr;
  // Returning false hands every other command on to the services or to a refusal; returning true
  // means this handler has already answered.
  shell::CallRouter router{manifest::grant_policy(), [this](shell::App&, shell::Request& r) {
                             if (r.command() != "get_audio_time") return false;
                             ++commands_taken;
                             r.resolve(0.0);
                             return true;
                           }};

  Routed() {
    auto service = std::make_unique<CountingService>("dialog");
    // The pointer is kept before ownership moves into the router, so tests can read seen for as
    // long as the router lives.
    dialog = service.get();
    EXPECT_TRUE(router.add_service(std::move(service)).ok());
  }

  Answer call(const std::string& label, const std::string& command, bool own_page = true) {
    auto answer = std::make_shared<std::optional<Answer>>();
    auto window = app.window(label) ? app.window(label) : app.add_window(label);
    router.route(app, shell::Request(command, Json::object(), window, std::make_unique<RecordingResponder>(answer)),
                 own_page);
    // Every routed request, refused or not, must get an answer; value_or below lets the test go on
    // after this failure.
    EXPECT_TRUE(answer->has_value()) << command << " got no answer";
    return answer->value_or(Answer{});
  }
};

TEST(CallRouter, SendsEachCallWhereItBelongsAndAnswersTheRest) {
  Routed r;
  EXPECT_TRUE(r.call("main", "get_audio_time").resolved);
  EXPECT_EQ(r.call("main", "plugin:dialog|open").value, "handled");

  Answer unknown = r.call("main", "foo");
  EXPECT_FALSE(unknown.resolved);
  EXPECT_EQ(unknown.value, "command foo not found");

  Answer missing = r.call("main", "plugin:sql|load");
  EXPECT_FALSE(missing.resolved);
  EXPECT_NE(missing.value.get<std::string>().find("is not available"), std::string::npos);

  Answer other_window = r.call("mini", "plugin:dialog|open");
  EXPECT_FALSE(other_window.resolved);
  EXPECT_TRUE(r.call("mini", "get_audio_time").resolved);

  // Only the dialog call from main reached the service, as its command part alone. commands_taken
  // counts get_audio_time once from main and once from mini.
  EXPECT_EQ(r.dialog->seen, std::vector<std::string>{"open"});
  EXPECT_EQ(r.commands_taken, 2);
}

TEST(CallRouter, AForeignPageReachesNothing) {
  Routed r;
  EXPECT_FALSE(r.call("main", "get_audio_time", false).resolved);
  EXPECT_FALSE(r.call("main", "plugin:dialog|open", false).resolved);
  EXPECT_EQ(r.commands_taken, 0);
  EXPECT_TRUE(r.dialog->seen.empty());
}

TEST(CallRouter, TwoServicesOfOneNameAreRefused) {
  Routed r;
  EXPECT_FALSE(r.router.add_service(std::make_unique<CountingService>("dialog")).ok());
}

}  // namespace
}  // namespace calyphon
