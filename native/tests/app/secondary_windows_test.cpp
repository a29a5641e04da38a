/*
 * Checks the openers of the settings and tag-editor windows against FakeApp. Each opener looks its
 * window up by label, creates it with fixed settings when absent, and otherwise brings it forward
 * by unminimize, show and focus; an open tag editor also gets a change-track event with the new
 * path. The path goes into the page URL percent-encoded, keeping only unreserved bytes. A failed
 * creation returns the shell's text, except when another caller created the window in between, in
 * which case that window is used as an open one.
 */
#include "app/secondary_windows.h"

#include <gtest/gtest.h>

#include "support/fake_shell.h"

namespace calyphon::app {
namespace {

using testing::FakeApp;
using Events = std::vector<std::pair<std::string, Json>>;
// The order is checked too: unminimize comes before show and focus.
const std::vector<std::string> kBringForward = {"unminimize", "show", "focus"};

TEST(SettingsWindow, IsCreatedOnceWithItsRecordThenBroughtForward) {
  FakeApp app;
  ASSERT_TRUE(open_settings_window(app).ok());
  ASSERT_EQ(app.created.size(), 1u);
  const shell::WindowSettings& s = app.created[0];
  EXPECT_EQ(s.label, "settings");
  EXPECT_EQ(s.url, "index.html?window=settings");
  EXPECT_EQ(s.title, "Calyphon Settings");
  EXPECT_EQ(s.title_bar_style, shell::WindowSettings::TitleBarStyle::Overlay);
  EXPECT_EQ(s.inner_size, (shell::Size{760, 800}));
  EXPECT_EQ(s.min_size, (shell::Size{670, 600}));
  EXPECT_EQ(s.max_width, 1060);
  EXPECT_EQ(s.max_height, 1200);
  EXPECT_TRUE(s.resizable && s.decorations && s.shadow && s.transparent);
  EXPECT_FALSE(s.always_on_top || s.center);

  // Marking the fake as minimized shows that bringing it forward really clears that state.
  auto window = std::static_pointer_cast<testing::FakeWindow>(app.window("settings"));
  window->minimized = true;
  ASSERT_TRUE(open_settings_window(app).ok());
  EXPECT_EQ(app.created.size(), 1u);
  EXPECT_EQ(window->calls, kBringForward);
  EXPECT_FALSE(window->minimized);
}

TEST(TagEditorWindow, IsCreatedWithItsRecordAndTheEncodedPath) {
  FakeApp app;
  ASSERT_TRUE(open_tag_editor(app, "/Music/Ünïcode track 1.mp3").ok());
  ASSERT_EQ(app.created.size(), 1u);
  const shell::WindowSettings& s = app.created[0];
  EXPECT_EQ(s.label, "tag_editor");
  // Worked: "/" becomes %2F, a space %20, and "Ü" its two UTF-8 bytes %C3%9C.
  EXPECT_EQ(s.url, "index.html?window=tag_editor&path=%2FMusic%2F%C3%9Cn%C3%AFcode%20track%201.mp3");
  EXPECT_EQ(s.title, "Calyphon Tag Editor");
  EXPECT_EQ(s.title_bar_style, shell::WindowSettings::TitleBarStyle::Overlay);
  EXPECT_EQ(s.inner_size, (shell::Size{600, 700}));
  EXPECT_EQ(s.min_size, (shell::Size{400, 500}));
  // Zero means no maximum, unlike the settings window's 1060 by 1200.
  EXPECT_FALSE(s.max_width || s.max_height);
  EXPECT_TRUE(s.resizable && s.decorations && s.shadow && s.transparent);
  // A first open emits nothing; the path reaches the page only through the URL.
  EXPECT_TRUE(app.emitted().empty());
}

TEST(TagEditorWindow, AnOpenEditorIsBroughtForwardAndToldTheNewTrack) {
  FakeApp app;
  ASSERT_TRUE(open_tag_editor(app, "/first.mp3").ok());
  ASSERT_TRUE(open_tag_editor(app, "/second.mp3").ok());
  EXPECT_EQ(app.created.size(), 1u);
  // Only the second open emits, carrying the new path as a JSON string, and no second window is
  // created.
  EXPECT_EQ(app.emitted(), (Events{{"change-track", "/second.mp3"}}));
  auto window = std::static_pointer_cast<testing::FakeWindow>(app.window("tag_editor"));
  EXPECT_EQ(window->calls, kBringForward);
}

// An empty path still adds the path parameter, with no value after "=".
TEST(TagEditorWindow, AnEmptyPathGivesAnEmptyQueryValue) {
  FakeApp app;
  ASSERT_TRUE(open_tag_editor(app, "").ok());
  EXPECT_EQ(app.created.at(0).url, "index.html?window=tag_editor&path=");
}

TEST(PercentEncoding, KeepsOnlyUnreservedBytes) {
  EXPECT_EQ(percent_encode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(percent_encode("/ ?&=#%+:"), "%2F%20%3F%26%3D%23%25%2B%3A");
  // Every other byte, UTF-8 and control bytes such as 0x7F and 0x01 included, becomes "%" and two
  // uppercase hex digits.
  EXPECT_EQ(percent_encode("\xC3\xA9\x7F\x01"), "%C3%A9%7F%01");
}

// The shell refuses to create windows, as it does when the display is gone.
class RefusingApp : public FakeApp {
 public:
  // Every creation fails, so both openers must hand back this text unchanged.
  Result<std::shared_ptr<shell::Window>> create_window(const shell::WindowSettings&) override {
    return Error{"cannot create the window"};
  }
};

TEST(SecondaryWindows, AFailedCreationRejectsWithTheShellsText) {
  RefusingApp app;
  auto settings = open_settings_window(app);
  auto editor = open_tag_editor(app, "/a.mp3");
  ASSERT_FALSE(settings.ok());
  ASSERT_FALSE(editor.ok());
  EXPECT_EQ(settings.error(), "cannot create the window");
  EXPECT_EQ(editor.error(), "cannot create the window");
}

// A call running alongside creates the window between this call's lookup and its creation.
class RacingApp : public FakeApp {
 public:
  // The first lookup claims no window exists; later lookups see the window create_window added.
  std::shared_ptr<shell::Window> window(std::string_view label) override {
    if (lookups++ == 0) return nullptr;
    return FakeApp::window(label);
  }
  // Adds the window before failing, as if another caller won the race, so the opener must look
  // again and treat the window as already open.
  Result<std::shared_ptr<shell::Window>> create_window(const shell::WindowSettings& settings) override {
    add_window(settings.label);
    return Error{"a window labelled " + settings.label + " already exists"};
  }
  int lookups = 0;
};

TEST(SecondaryWindows, LosingTheCreationRaceUsesTheWinnersWindow) {
  RacingApp app;
  ASSERT_TRUE(open_tag_editor(app, "/b.mp3").ok());
  // The change-track event shows the found window was handled as an open editor.
  EXPECT_EQ(app.emitted(), (Events{{"change-track", "/b.mp3"}}));
}

}  // namespace
}  // namespace calyphon::app
