/*
 * Checks window focus against a fake shell. focus_window brings forward one window named by its
 * exact label. cycle_windows brings forward the window after the focused one in byte order of
 * labels. toggle_app_focus switches between this program and whichever program was in front,
 * keeping that program's identifier in PreviousFrontmostApp between calls. FakeFrontmost plays the
 * system's view of the frontmost program and records each activation.
 */
#include "desktop/focus/app_focus.h"

#include <gtest/gtest.h>

#include "desktop/focus/window_focus.h"
#include "support/fake_shell.h"

namespace calyphon::desktop {
namespace {

using testing::FakeApp;
using Events = std::vector<std::pair<std::string, Json>>;
// Each bring-forward runs these three calls, in this order, on the chosen window.
const std::vector<std::string> kBringForward = {"unminimize", "show", "focus"};

// app.window answers the shell's general window type. Every window here comes from add_window,
// which makes FakeWindows, so the unchecked cast holds.
std::shared_ptr<testing::FakeWindow> fake(FakeApp& app, const char* label) {
  return std::static_pointer_cast<testing::FakeWindow>(app.window(label));
}

TEST(FocusWindow, BringsTheLabelledWindowForward) {
  FakeApp app;
  app.add_window("main");
  auto settings = app.add_window("settings");
  EXPECT_TRUE(focus_window(app, "settings").ok());
  EXPECT_EQ(settings->calls, kBringForward);
}

TEST(FocusWindow, RejectsUnknownLabels) {
  FakeApp app;
  app.add_window("main");
  // Labels must match exactly: an empty label, a different case and an unknown label are all
  // refused with the same error.
  for (const char* label : {"", "Main", "tag_editor"}) {
    auto result = focus_window(app, label);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "Window not found");
  }
}

// One scenario: the labels opened, in the order they are added, plus which window has focus and
// which must come forward.
struct CycleCase {
  std::vector<std::string> open;
  std::string focused;  // empty: the program is in the background
  std::string target;   // empty: nothing happens
};

class CycleWindows : public ::testing::TestWithParam<CycleCase> {};

TEST_P(CycleWindows, BringTheNextInByteOrder) {
  FakeApp app;
  // Only the window whose label equals focused gets focus; an empty focused leaves every window
  // unfocused.
  for (const auto& label : GetParam().open) app.add_window(label)->focused = label == GetParam().focused;
  cycle_windows(app);
  // Every window other than the target must see no calls at all, so exactly one window comes
  // forward.
  for (const auto& label : GetParam().open) {
    auto expected = label == GetParam().target ? kBringForward : std::vector<std::string>{};
    EXPECT_EQ(fake(app, label.c_str())->calls, expected) << label;
  }
}

// Labels in byte order are main < settings < tag_editor, whatever order they were added in. From
// settings the next is tag_editor, and from tag_editor it wraps to main. With nothing focused the
// first, main, comes forward, and a lone focused window gets no calls.
INSTANTIATE_TEST_SUITE_P(Cases, CycleWindows,
                         ::testing::Values(CycleCase{{"main"}, "main", ""},
                                           CycleCase{{"main", "settings"}, "settings", "main"},
                                           CycleCase{{"main", "settings"}, "main", "settings"},
                                           CycleCase{{"tag_editor", "settings", "main"}, "", "main"},
                                           CycleCase{{"tag_editor", "settings", "main"}, "settings", "tag_editor"},
                                           CycleCase{{"tag_editor", "settings", "main"}, "tag_editor", "main"}));

// identifier answers whatever the test stored, and activate records each identifier it is asked to
// bring to the front.
class FakeFrontmost : public FrontmostApp {
 public:
  std::string identifier() override { return frontmost; }
  void activate(const std::string& id) override { activated.push_back(id); }
  std::string frontmost;
  std::vector<std::string> activated;
};

// The payload that toggle_app_focus sends with each "show-toast" event.
Json toast(const char* message) { return Json{{"message", message}, {"iconType", "shuffle"}}; }

TEST(ToggleAppFocus, RemembersTheOtherProgramThenReturnsToIt) {
  FakeApp app;
  auto main = app.add_window("main");
  PreviousFrontmostApp previous;
  FakeFrontmost frontmost;
  frontmost.frontmost = "41943047";

  // Main is not focused, so the frontmost program's identifier is remembered, main comes forward,
  // and the "Calyphon Focused" toast is sent.
  toggle_app_focus(app, previous, frontmost);
  EXPECT_EQ(*previous.lock(), "41943047");
  EXPECT_EQ(main->calls, kBringForward);

  main->focused = true;
  main->calls.clear();
  // Main is now focused, so the remembered program is activated and then forgotten. Main gets no
  // calls and the program is not hidden.
  toggle_app_focus(app, previous, frontmost);
  EXPECT_EQ(frontmost.activated, std::vector<std::string>{"41943047"});
  EXPECT_FALSE(previous.lock()->has_value());
  EXPECT_TRUE(main->calls.empty());
  EXPECT_FALSE(app.hidden);
  EXPECT_EQ(app.emitted(),
            (Events{{"show-toast", toast("Calyphon Focused")}, {"show-toast", toast("Focus returned")}}));
}

TEST(ToggleAppFocus, NeverRemembersItselfOrNothing) {
  // Neither the program's own identifier nor an empty one replaces what is remembered.
  for (const char* own : {"com.quillmoor.calyphon", ""}) {
    FakeApp app;
    app.add_window("main");
    PreviousFrontmostApp previous;
    *previous.lock() = "earlier";
    FakeFrontmost frontmost;
    frontmost.frontmost = own;
    toggle_app_focus(app, previous, frontmost);
    EXPECT_EQ(*previous.lock(), "earlier") << own;
  }
}

TEST(ToggleAppFocus, HidesTheProgramWhenNothingIsRememberedAndShowsItAgainNextTime) {
  FakeApp app;
  auto main = app.add_window("main");
  main->focused = true;
  PreviousFrontmostApp previous;
  FakeFrontmost frontmost;
  // Main is focused and nothing is remembered, so the program hides itself instead, with no
  // activation.
  toggle_app_focus(app, previous, frontmost);
  EXPECT_TRUE(app.hidden);
  EXPECT_TRUE(frontmost.activated.empty());
  EXPECT_EQ(app.emitted(), (Events{{"show-toast", toast("Focus returned")}}));

  main->focused = false;
  // Once unfocused, the next toggle unhides the program and brings main forward.
  toggle_app_focus(app, previous, frontmost);
  EXPECT_FALSE(app.hidden);
  EXPECT_EQ(main->calls, kBringForward);
}

TEST(ToggleAppFocus, StillShowsItselfWithoutMain) {
  FakeApp app;
  PreviousFrontmostApp previous;
  FakeFrontmost frontmost;
  frontmost.frontmost = "7";
  // With no main window, the frontmost program is still remembered.
  toggle_app_focus(app, previous, frontmost);
  EXPECT_EQ(*previous.lock(), "7");
}

}  // namespace
}  // namespace calyphon::desktop
