// The previous frontmost window on a private Xvfb, this test acting as the window manager.
#include "desktop/focus/x11/ewmh_frontmost_app.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

// Passed to posix_spawnp so the Xvfb server inherits this process's environment.
extern char** environ;

namespace calyphon::desktop {
namespace {

using namespace std::chrono_literals;

class EwmhFrontmostAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Picks a display from 300 to 799 from the process id, so test processes running side by side
    // usually get different displays.
    display_ = ":" + std::to_string(300 + getpid() % 500);
    std::string socket = "/tmp/.X11-unix/X" + display_.substr(1);
    const char* argv[] = {"Xvfb", display_.c_str(), "-screen", "0", "64x64x24", "-nolisten", "tcp", nullptr};
    if (posix_spawnp(&server_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      GTEST_SKIP() << "Xvfb is not available";
    }
    // Waits up to 500 times 10ms, five seconds, for the server's socket to appear before
    // connecting.
    for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i) std::this_thread::sleep_for(10ms);
    old_display_ = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", display_.c_str(), 1);
    // A null display name makes xcb read DISPLAY, which is why DISPLAY is switched first.
    x_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x_)) GTEST_SKIP() << "cannot reach the private Xvfb";
    root_ = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
  }
  // Runs even after a skip in SetUp, hence the guards on the connection and the server.
  void TearDown() override {
    if (x_) xcb_disconnect(x_);
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    setenv("DISPLAY", old_display_.c_str(), 1);
  }

  xcb_atom_t atom(const char* name) {
    auto* reply = xcb_intern_atom_reply(x_, xcb_intern_atom(x_, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
    xcb_atom_t a = reply->atom;
    free(reply);
    return a;
  }
  void set_card32(xcb_window_t window, const char* property, xcb_atom_t type, uint32_t value) {
    xcb_change_property(x_, XCB_PROP_MODE_REPLACE, window, atom(property), type, 32, 1, &value);
    // The input-focus round trip returns only after the server has handled every earlier request,
    // so the property is in place when the code under test reads it.
    free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));  // applied before we go on
  }
  xcb_window_t new_window(uint32_t pid) {
    xcb_window_t w = xcb_generate_id(x_);
    xcb_create_window(x_, XCB_COPY_FROM_PARENT, w, root_, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    set_card32(w, "_NET_WM_PID", XCB_ATOM_CARDINAL, pid);
    return w;
  }
  void make_active(xcb_window_t w) { set_card32(root_, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, w); }

  std::string display_, old_display_;
  pid_t server_ = 0;
  xcb_connection_t* x_ = nullptr;
  xcb_window_t root_ = 0;
};

// A window carrying another process id is named by its window number; one carrying this process's
// id is named by the application identifier instead.
TEST_F(EwmhFrontmostAppTest, NamesTheActiveWindowAndNeverOurOwn) {
  EwmhFrontmostApp frontmost;
  EXPECT_EQ(frontmost.identifier(), "");  // no window manager has said anything yet

  xcb_window_t other = new_window(static_cast<uint32_t>(getpid()) + 1);
  make_active(other);
  EXPECT_EQ(frontmost.identifier(), std::to_string(other));

  make_active(new_window(static_cast<uint32_t>(getpid())));
  EXPECT_EQ(frontmost.identifier(), "com.quillmoor.calyphon");

  // A window that is gone by the time it is asked about is still named, and nothing breaks.
  xcb_window_t gone = new_window(1);
  xcb_destroy_window(x_, gone);
  make_active(gone);
  EXPECT_EQ(frontmost.identifier(), std::to_string(gone));
}

TEST_F(EwmhFrontmostAppTest, ActivationAsksTheWindowManager) {
  // Selecting substructure redirect on the root is what a window manager does; only one client may
  // hold it, so the assertion checks that this test got it.
  uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
  auto* error = xcb_request_check(x_, xcb_change_window_attributes_checked(x_, root_, XCB_CW_EVENT_MASK, &mask));
  ASSERT_EQ(error, nullptr);
  xcb_window_t other = new_window(1);
  xcb_flush(x_);

  EwmhFrontmostApp frontmost;
  frontmost.activate("not a window");
  frontmost.activate(std::to_string(other));

  xcb_generic_event_t* event = nullptr;
  for (int i = 0; i < 500; ++i) {
    event = xcb_poll_for_event(x_);
    // Masking with 0x7f clears the bit that X sets on events sent by another client, which a
    // client message from activate is.
    if (event && (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) break;
    free(event);
    event = nullptr;
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_NE(event, nullptr);
  auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
  EXPECT_EQ(message->window, other);
  EXPECT_EQ(message->type, atom("_NET_ACTIVE_WINDOW"));
  // The first data word, the EWMH source indication, must be 2.
  EXPECT_EQ(message->data.data32[0], 2u);
  free(event);
  EXPECT_EQ(xcb_poll_for_event(x_), nullptr);  // the malformed identifier sent nothing
}

TEST(EwmhFrontmostAppWithoutDisplay, KnowsNothingAndDoesNothing) {
  std::string old = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  // Points at a display number where no server is expected, so the object finds no connection;
  // both calls must simply return.
  setenv("DISPLAY", ":4321", 1);
  EwmhFrontmostApp frontmost;
  EXPECT_EQ(frontmost.identifier(), "");
  frontmost.activate("12345");
  setenv("DISPLAY", old.c_str(), 1);
}

}  // namespace
}  // namespace calyphon::desktop
