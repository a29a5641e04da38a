/*
 * Checks the emit command of EventService. emit_from_main handles one emit from the main window of
 * a FakeApp that also has a settings window. It returns what the app broadcast, what each window
 * received, and the answer. Without others, the event goes out once as an app-wide broadcast; with
 * others set, it goes to each window except the sender.
 */
#include "shell/event_service.h"

#include <gtest/gtest.h>

#include "support/fake_shell.h"

namespace calyphon {
namespace {

using testing::Answer;
using testing::FakeApp;
using testing::RecordingResponder;

// An emit from "main" with the given arguments, and who heard what.
struct Emitted {
  std::vector<std::pair<std::string, Json>> broadcast, main, settings;
  Answer answer;
};

Emitted emit_from_main(const Json& args) {
  FakeApp app;
  auto main = app.add_window("main");
  auto settings = app.add_window("settings");
  shell::EventListeners listeners;
  shell::EventService service(listeners);
  auto answer = std::make_shared<std::optional<Answer>>();
  service.handle(app, "emit",
                 shell::Request("plugin:event|emit", args, main, std::make_unique<RecordingResponder>(answer)));
  // If no answer came, a default Answer fails the resolved checks.
  return {app.emitted(), main->events, settings->events, answer->value_or(Answer{})};
}

TEST(EventService, EmitReachesEveryWindowOrEveryWindowButTheSender) {
  const Json payload = {{"volume", 0.5}};
  const Emitted everyone = emit_from_main({{"event", "sync-settings"}, {"payload", payload}});
  EXPECT_TRUE(everyone.answer.resolved);
  EXPECT_EQ(everyone.broadcast, (std::vector<std::pair<std::string, Json>>{{"sync-settings", payload}}));

  const Emitted others = emit_from_main({{"event", "sync-settings"}, {"payload", payload}, {"others", true}});
  EXPECT_TRUE(others.answer.resolved);
  EXPECT_TRUE(others.broadcast.empty());
  EXPECT_TRUE(others.main.empty()) << "the sender heard its own event";
  EXPECT_EQ(others.settings, (std::vector<std::pair<std::string, Json>>{{"sync-settings", payload}}));
}

}  // namespace
}  // namespace calyphon
