#pragma once
// A program window over GTK: a toplevel holding one web view that shows the program's page.
// Every operation runs on the event-loop thread (callers elsewhere wait for it); once the window
// is destroyed, operations fail and events to it are dropped.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>

#include "shell/app.h"
#include "shell/events.h"
#include "shell/gtk/page_revival.h"
#include "shell/gtk/window_frame.h"
#include "shell/page_delivery.h"
#include "shell/request.h"
#include "shell/size_requests.h"
#include "shell/window.h"

namespace calyphon::shell::gtk {

// What a window needs of the application that owns it. Called on the event-loop thread.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  virtual App& app() = 0;
  virtual WebKitWebContext* web_context() = 0;
  virtual bool automated() const = 0;
  virtual void route(Request request, bool own_page) = 0;
  virtual void window_event(Window& window, WindowEvent& event) = 0;
  virtual void page_reloaded(const std::string& label) = 0;
  virtual void window_destroyed(const std::string& label) = 0;
  virtual void menu_chosen(std::string id) = 0;
};

class ShellWindow final : public Window, public std::enable_shared_from_this<ShellWindow> {
 public:
  // Builds and shows the window; on the event-loop thread only.
  static std::shared_ptr<ShellWindow> create(WindowHost& host, const WindowSettings& settings);

  const std::string& label() const override { return label_; }
  bool is_focused() const override;
  bool is_minimized() const override;
  bool is_visible() const override;
  bool is_always_on_top() const override;
  Result<Size> inner_size() const override;
  double scale_factor() const override;

  Status set_always_on_top(bool on) override;
  Status minimize() override;
  Status unminimize() override;
  Status show() override;
  Status focus() override;
  Status close() override;
  Status start_dragging() override;
  Status set_size(Size size) override;
  Status set_min_size(std::optional<Size> size) override;
  Status set_max_size(std::optional<Size> size) override;
  void emit(const std::string& event, const Json& payload) override;
  Result<WindowFacts> facts() const override;
  Status set_maximized(bool on) override;
  Status set_resizable(bool on) override;
  Status popup_menu(const Menu& menu) override;

  // Event-loop thread only, while the window lives.
  WebKitWebView* web_view() const { return view_; }
  // Iconifies the window if it is shown and not iconified yet; says whether it did.
  bool iconify_now();
  // Hands the page `event` with its payload's JSON text, by the rules of PageDelivery.
  void deliver_now(const std::string& event, const std::string& payload);

 private:
  ShellWindow(WindowHost& host, const WindowSettings& settings);
  void build(const WindowSettings& settings);
  void apply_size_limits();
  // Runs `op` on the event-loop thread unless the window is gone.
  Status act(const std::function<void()>& op);

  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static void on_active_changed(GObject*, GParamSpec*, gpointer self);
  static void on_realize(GtkWidget*, gpointer self);
  static gboolean on_map_changed(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_state_changed(GtkWidget*, GdkEventWindowState*, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEventConfigure*, gpointer self);
  void follow_on_screen();
  void run_delivery(const std::string& event, const std::string& payload);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent, gpointer self);
  static void on_view_close(WebKitWebView*, gpointer self);
  static gboolean on_message(WebKitUserContentManager*, JSCValue*, WebKitScriptMessageReply*, gpointer self);

  WindowHost& host_;
  const std::string label_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  WebKitUserContentManager* content_ = nullptr;
  std::unique_ptr<WindowFrame> frame_;
  std::unique_ptr<PageRevival> revival_;  // from build() until the window is destroyed
  PageDelivery delivery_{
      [this](const std::string& event, const std::string& payload) { run_delivery(event, payload); }};
  bool mapped_ = false;     // the window's X window is mapped (not withdrawn, iconified, elsewhere)
  bool iconified_ = false;  // event-loop thread only, both
  bool destroyed_ = false;  // event-loop thread only
  bool keep_above_ = false;
  bool minimizable_ = true, maximizable_ = true, closable_ = true;
  std::optional<Size> min_size_;
  std::optional<double> max_width_, max_height_;
  mutable SizeRequests size_requests_;  // event-loop thread only
};

}  // namespace calyphon::shell::gtk
