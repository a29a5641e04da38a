/*
 * Checks handle_window_event. A close request on main ends the program with exit code 0, while
 * closing the settings or tag-editor window leaves the exit code unset, and no case here prevents
 * the close. Focus events emit app-focus-changed; on a loss the reporting window's own focused
 * flag does not count, and true is sent only when another of the app's windows holds the focus.
 */
#include "app/window_events.h"

#include <gtest/gtest.h>

#include "support/fake_shell.h"

namespace calyphon::app {
namespace {

using testing::FakeApp;
using Kind = shell::WindowEvent::Kind;
using Events = std::vector<std::pair<std::string, Json>>;

// Every event sent through here must leave close_prevented false.
void send(FakeApp& app, shell::Window& window, Kind kind) {
  shell::WindowEvent event{kind};
  handle_window_event(app, window, event);
  EXPECT_FALSE(event.close_prevented);
}

TEST(WindowEvents, ClosingMainEndsTheProgramWithZero) {
  FakeApp app;
  auto main = app.add_window("main");
  send(app, *main, Kind::CloseRequested);
  EXPECT_EQ(app.exit_code, 0);
}

TEST(WindowEvents, ClosingASecondaryWindowOnlyClosesIt) {
  FakeApp app;
  app.add_window("main");
  for (const char* label : {"settings", "tag_editor"}) {
    auto window = app.add_window(label);
    send(app, *window, Kind::CloseRequested);
  }
  // exit_code stays empty, so neither close ended the program.
  EXPECT_FALSE(app.exit_code.has_value());
}

TEST(WindowEvents, LosingTheFocusToAnotherProgramSendsFalse) {
  FakeApp app;
  auto main = app.add_window("main");
  // The window that reports the loss may still answer from before it.
  main->focused = true;
  // Main's flag still says focused, yet false is sent, so the loss itself outweighs the flag.
  send(app, *main, Kind::Unfocused);
  EXPECT_EQ(app.emitted(), (Events{{"app-focus-changed", false}}));
}

TEST(WindowEvents, MovingBetweenOurWindowsEndsWithTrue) {
  FakeApp app;
  auto main = app.add_window("main");
  auto settings = app.add_window("settings");
  main->focused = true;
  // The move arrives as main's loss, then the settings window's gain.
  main->focused = false;
  send(app, *main, Kind::Unfocused);
  settings->focused = true;
  send(app, *settings, Kind::Focused);
  // Only the last event is checked; main's loss is sent first.
  EXPECT_EQ(app.emitted().back(), (std::pair<std::string, Json>{"app-focus-changed", true}));
}

TEST(WindowEvents, LosingTheFocusWhileAnotherOfOursHasItSendsTrue) {
  FakeApp app;
  auto main = app.add_window("main");
  auto settings = app.add_window("settings");
  settings->focused = true;
  send(app, *main, Kind::Unfocused);
  EXPECT_EQ(app.emitted(), (Events{{"app-focus-changed", true}}));
}

}  // namespace
}  // namespace calyphon::app
