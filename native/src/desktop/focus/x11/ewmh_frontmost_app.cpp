#include "desktop/focus/x11/ewmh_frontmost_app.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "common/product.h"

namespace calyphon::desktop {
namespace {

// xcb rather than Xlib: errors come back with each reply instead of through the process-wide
// Xlib error handler, which GDK owns and which would end the process on a vanished window.
class XConnection {
 public:
  XConnection() {
    int screen_number = 0;
    connection_ = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(connection_)) return;
    auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; it.rem > 0 && i < screen_number; ++i) xcb_screen_next(&it);
    if (it.rem > 0) root_ = it.data->root;
  }
  ~XConnection() { xcb_disconnect(connection_); }
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  bool usable() const { return root_ != XCB_WINDOW_NONE; }
  xcb_connection_t* get() const { return connection_; }
  xcb_window_t root() const { return root_; }

  xcb_atom_t atom(const char* name) {
    auto cookie = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
    if (reply == nullptr) return XCB_ATOM_NONE;
    xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
  }

  // The first 32-bit item of a window's property, if the window and the property exist.
  std::optional<std::uint32_t> card32_property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    auto cookie = xcb_get_property(connection_, 0, window, property, type, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr);
    if (reply == nullptr) return std::nullopt;
    std::optional<std::uint32_t> value;
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
      std::memcpy(&value.emplace(), xcb_get_property_value(reply), sizeof(std::uint32_t));
    }
    std::free(reply);
    return value;
  }

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
};

}  // namespace

std::string EwmhFrontmostApp::identifier() {
  XConnection x;
  if (!x.usable()) return {};
  auto active = x.card32_property(x.root(), x.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
  if (!active || *active == XCB_WINDOW_NONE) return {};
  auto pid = x.card32_property(*active, x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
  if (pid && *pid == static_cast<std::uint32_t>(getpid())) return kBundleIdentifier;
  return std::to_string(*active);
}

void EwmhFrontmostApp::activate(const std::string& identifier) {
  std::uint32_t window = 0;
  auto [end, error] = std::from_chars(identifier.data(), identifier.data() + identifier.size(), window);
  if (error != std::errc{} || end != identifier.data() + identifier.size() || window == 0) return;
  XConnection x;
  if (!x.usable()) return;

  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = x.atom("_NET_ACTIVE_WINDOW");
  // Source 2 says the request comes on the user's behalf (a pager), which window managers'
  // focus-stealing prevention lets through; the user did press the shortcut.
  message.data.data32[0] = 2;
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(x.get(), 0, x.root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  // A round trip so the request has reached the server before the connection closes.
  std::free(xcb_get_input_focus_reply(x.get(), xcb_get_input_focus(x.get()), nullptr));
}

}  // namespace calyphon::desktop
