#pragma once
// One window of the program as its own logic sees it. Every method may be called from any
// thread: off the event-loop thread the shell carries the operation out on that thread and waits
// for it. Operations on a window that has been closed fail with an error text.

#include <optional>
#include <string>

#include "common/result.h"
#include "shell/json.h"
#include "shell/menu.h"

namespace calyphon::shell {

struct Size {
  double width = 0;
  double height = 0;
  bool operator==(const Size&) const = default;
};

struct Position {
  double x = 0;
  double y = 0;
  bool operator==(const Position&) const = default;
};

// A window's geometry and flags in one reading, for the page's window queries. Logical pixels;
// positions are on the desktop, the outer ones include the frame.
struct WindowFacts {
  Position inner_position;
  Position outer_position;
  Size outer_size;
  bool maximized = false;
  bool fullscreen = false;
  bool resizable = true;
  bool decorated = true;
  bool closable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool enabled = true;
  std::string title;
};

// What a window is created from. Sizes are logical pixels.
struct WindowSettings {
  // Overlay: the page fills the whole window and draws its own title strip; the window buttons
  // are laid over the strip's right end, and the page moves the window from its strip.
  enum class TitleBarStyle { Visible, Overlay };

  std::string label;
  std::string url;  // relative to the program's page, e.g. "index.html?window=settings"
  std::string title;
  Size inner_size{800, 600};
  std::optional<Size> min_size;
  std::optional<double> max_width;
  std::optional<double> max_height;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool decorations = true;
  bool shadow = true;
  bool transparent = false;  // window and web view draw no background of their own
  bool always_on_top = false;
  bool file_drop = true;
  bool focus = true;
  bool visible = true;
  bool center = false;
  TitleBarStyle title_bar_style = TitleBarStyle::Visible;
};

class Window {
 public:
  virtual ~Window() = default;

  virtual const std::string& label() const = 0;

  virtual bool is_focused() const = 0;
  virtual bool is_minimized() const = 0;
  virtual bool is_visible() const = 0;
  virtual bool is_always_on_top() const = 0;
  virtual Result<Size> inner_size() const = 0;
  virtual double scale_factor() const = 0;

  virtual Status set_always_on_top(bool on) = 0;
  virtual Status minimize() = 0;
  virtual Status unminimize() = 0;
  virtual Status show() = 0;
  virtual Status focus() = 0;
  virtual Status close() = 0;
  // Moves the window with the pointer while the primary press that led to the call is held; a
  // press already released moves nothing.
  virtual Status start_dragging() = 0;
  virtual Status set_size(Size size) = 0;
  virtual Status set_min_size(std::optional<Size> size) = 0;
  virtual Status set_max_size(std::optional<Size> size) = 0;

  // Sends an event to this window's page only.
  virtual void emit(const std::string& event, const Json& payload) = 0;

  // The page's window service needs these beyond the operations above. Until a window kind
  // provides them they fail, and the page sees that text.
  virtual Result<WindowFacts> facts() const { return Error{"window facts are not available"}; }
  virtual Status set_maximized(bool) { return Error{"maximizing is not available"}; }
  virtual Status set_resizable(bool) { return Error{"changing resizability is not available"}; }

  // Pops `menu` up over this window at the pointer and returns once it has closed. The chosen
  // row's id goes to the application's menu handler.
  virtual Status popup_menu(const Menu& menu) = 0;
};

}  // namespace calyphon::shell
