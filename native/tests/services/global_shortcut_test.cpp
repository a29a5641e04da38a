// System-wide shortcuts on a real X server (Xvfb): a registered combination pressed through
// XTest reaches the page as "calyphon://global-shortcut"; a combination another program holds
// is refused as held by another program. Also the dialogs' answers, on the same display.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>

#include "services/dialog_service.h"
#include "services/global_shortcut_service.h"
#include "services/shortcut_accelerator.h"
#include "support/test_app.h"

// Xlib last: its macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#undef Status

namespace calyphon::services {
namespace {

using testing::Answer;

// parse_shortcut returns modifier flags and an X keysym name. Command and Super both set super,
// CmdOrCtrl and CommandOrControl set control, the Arrow, Key and Digit prefixes are dropped, a "+"
// after the separator is the key "plus", and media names map to XF86 keysyms.
TEST(ShortcutAccelerator, ReadsThePagesForms) {
  const ShortcutModifiers none{};
  const struct {
    const char* text;
    ShortcutModifiers modifiers;
    const char* key;
  } cases[] = {
      {"Command+Alt+P", {.super = true, .alt = true}, "p"},
      {"Control+Shift+Left", {.control = true, .shift = true}, "Left"},
      {"CmdOrCtrl+]", {.control = true}, "bracketright"},
      {"CommandOrControl+Shift+BracketLeft", {.control = true, .shift = true}, "bracketleft"},
      {"Alt+Space", {.alt = true}, "space"},
      {"Shift+ArrowUp", {.shift = true}, "Up"},
      {"Control++", {.control = true}, "plus"},
      {"F12", none, "F12"},
      {"Super+KeyT", {.super = true}, "t"},
      {"Control+Digit1", {.control = true}, "1"},
      {"MediaPlayPause", none, "XF86AudioPlay"},
  };
  for (const auto& c : cases) {
    auto keys = parse_shortcut(c.text);
    ASSERT_TRUE(keys) << c.text << ": " << keys.error();
    EXPECT_EQ(keys.value().modifiers, c.modifiers) << c.text;
    EXPECT_EQ(keys.value().keysym_name, c.key) << c.text;
  }
  // Refused: an empty text, a trailing separator with no key, an unknown modifier, an unknown key
  // name, and F25.
  for (const char* bad : {"", "Control+", "Hyper+P", "Control+Nope", "F25"}) EXPECT_FALSE(parse_shortcut(bad)) << bad;
}

class OnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    // gtk_init_check fails without a display, so the tests skip instead of failing.
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no X display (run under xvfb-run)";
  }

  // The answer arrives in slot; an empty slot becomes "no answer" so the assertion shows that
  // nothing came back.
  Answer call(shell::Service& s, const std::string& command, Json args = Json::object()) {
    auto [request, slot] = testing::make_request(command, std::move(args), main_);
    s.handle(app_, command, std::move(request));
    return slot->value_or(Answer{false, "no answer"});
  }

  // Runs the main loop until `done` holds, giving up after a few seconds so a fault fails
  // instead of hanging.
  template <class F>
  bool pump_until(F done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < give_up) g_main_context_iteration(nullptr, FALSE);
    return done();
  }

  testing::TestApp app_;
  std::shared_ptr<testing::FakeWindow> main_ = app_.add_window("main");
};

void press(Display* d, const std::vector<KeySym>& keys) {
  // All keys go down in order, then come up in reverse, as a person holds modifiers. XFlush sends
  // the buffered events now.
  for (KeySym k : keys) XTestFakeKeyEvent(d, XKeysymToKeycode(d, k), True, CurrentTime);
  for (auto k = keys.rbegin(); k != keys.rend(); ++k) XTestFakeKeyEvent(d, XKeysymToKeycode(d, *k), False, CurrentTime);
  XFlush(d);
}

TEST_F(OnDisplay, APressedShortcutReachesThePageAsPressedThenReleased) {
  GlobalShortcutService shortcuts;
  ASSERT_TRUE(call(shortcuts, "register", {{"shortcuts", {"Control+Shift+Left"}}}).resolved);
  // Modifier order does not matter for a match, but the set of modifiers does.
  EXPECT_EQ(call(shortcuts, "is_registered", {{"shortcut", "Shift+Control+Left"}}).value, true);
  EXPECT_EQ(call(shortcuts, "is_registered", {{"shortcut", "Control+Left"}}).value, false);

  // A separate connection plays the typist, apart from the one GTK uses.
  Display* typist = XOpenDisplay(nullptr);
  press(typist, {XK_Control_L, XK_Shift_L, XK_Left});
  press(typist, {XK_Control_L, XK_Left});  // another combination: not ours
  ASSERT_TRUE(pump_until([&] { return app_.emitted().size() >= 2; }));
  XCloseDisplay(typist);

  const auto events = app_.emitted();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, "calyphon://global-shortcut");
  EXPECT_EQ(events[0].second, Json::parse(R"({"shortcut":"Control+Shift+Left","state":"Pressed"})"));
  // The event names the shortcut as it was registered, whatever the order of the keys pressed.
  EXPECT_EQ(events[1].second, Json::parse(R"({"shortcut":"Control+Shift+Left","state":"Released"})"));

  // Registering a combination that is already held is refused.
  EXPECT_FALSE(call(shortcuts, "register", {{"shortcuts", {"Control+Shift+Left"}}}).resolved);
  EXPECT_TRUE(call(shortcuts, "unregister_all").resolved);
  EXPECT_EQ(call(shortcuts, "is_registered", {{"shortcut", "Control+Shift+Left"}}).value, false);
}

TEST_F(OnDisplay, ACombinationAnotherProgramHoldsIsRefusedAsHeldByIt) {
  Display* other = XOpenDisplay(nullptr);
  // Mod4 and Mod1 are the usual Super and Alt masks. A passive grab on the root by another client
  // makes a second grab of the same key fail.
  XGrabKey(other, XKeysymToKeycode(other, XK_p), Mod4Mask | Mod1Mask, DefaultRootWindow(other), False, GrabModeAsync,
           GrabModeAsync);
  // XSync waits until the server holds the grab, before the service tries to register.
  XSync(other, False);

  GlobalShortcutService shortcuts;
  auto refused = call(shortcuts, "register", {{"shortcuts", {"Control+Alt+O", "Command+Alt+P"}}});
  EXPECT_FALSE(refused.resolved);
  // Not in the words of our own re-registration, which the page passes over in silence.
  EXPECT_EQ(refused.value, "Command+Alt+P is held by another program");
  // All or nothing: the first of the two was let go again.
  EXPECT_EQ(call(shortcuts, "is_registered", {{"shortcut", "Control+Alt+O"}}).value, false);
  // Closing the connection releases its grab.
  XCloseDisplay(other);
}

// The open dialog of the message kind, found among the toplevels.
GtkDialog* open_message_dialog() {
  GtkDialog* found = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l; l = l->next)
    if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data))) found = GTK_DIALOG(l->data);
  g_list_free(all);
  return found;
}

TEST_F(OnDisplay, QuestionsAnswerWhenTheUserCloses) {
  DialogService dialogs;
  const struct {
    const char* command;
    GtkResponseType response;
    Json answer;
  } cases[] = {
      {"ask", GTK_RESPONSE_YES, true},           {"ask", GTK_RESPONSE_NO, false},
      {"ask", GTK_RESPONSE_DELETE_EVENT, false}, {"confirm", GTK_RESPONSE_OK, true},
      {"message", GTK_RESPONSE_OK, nullptr},
  };
  for (const auto& c : cases) {
    auto [request, slot] = testing::make_request(
        c.command, Json{{"message", "Reset all shortcuts?"}, {"title", "Reset"}, {"kind", "warning"}}, main_);
    dialogs.handle(app_, c.command, std::move(request));
    EXPECT_FALSE(slot->has_value()) << c.command;  // nothing until the user answers
    ASSERT_TRUE(pump_until([] { return open_message_dialog() != nullptr; }));
    GtkDialog* dialog = open_message_dialog();
    GtkMessageType type;
    g_object_get(dialog, "message-type", &type, nullptr);
    EXPECT_EQ(type, GTK_MESSAGE_WARNING);
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(dialog)), "Reset");
    // The response is emitted at once, so the slot fills without pumping the loop.
    gtk_dialog_response(dialog, c.response);
    ASSERT_TRUE(slot->has_value()) << c.command;
    EXPECT_EQ(slot->value().value, c.answer) << c.command << " " << c.response;
    // Waits for the dialog to close, so the next case does not find the old one.
    pump_until([] { return open_message_dialog() == nullptr; });
  }
  // Each letter becomes a bracket holding both cases, while digits stay as they are.
  EXPECT_EQ(any_case_pattern("mp3"), "*.[mM][pP]3");
}

}  // namespace
}  // namespace calyphon::services
