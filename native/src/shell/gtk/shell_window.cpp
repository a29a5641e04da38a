#include "shell/gtk/shell_window.h"

#include "common/log.h"
#include "shell/bridge_message.h"
#include "shell/gtk/bridge.h"
#include "shell/gtk/file_drop.h"
#include "shell/gtk/main_thread.h"
#include "shell/gtk/page_revival.h"
#include "shell/gtk/page_script.h"
#include "shell/gtk/popup_menu.h"
#include "shell/gtk/script_alert.h"
#include "shell/gtk/view_settings.h"
#include "shell/gtk/window_buttons.h"
#include "shell/gtk/window_resize.h"
#include "shell/navigation.h"

namespace calyphon::shell::gtk {
namespace {

constexpr const char* kHandlerName = "calyphon";
const Error kGone{"the window has been closed"};

gint px(double logical) { return static_cast<gint>(logical + 0.5); }

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  Navigation verdict = judge_navigation(uri ? uri : "", webkit_navigation_action_is_user_gesture(action));
  // A new window is never opened in the program, not even for its own page.
  if (verdict == Navigation::Load && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  if (verdict == Navigation::OpenOutside) {
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(uri, nullptr, &error)) {
      log_line(LogModule::program, LogLevel::warning, "cannot open %s: %s", uri, error->message);
      g_clear_error(&error);
    }
  }
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// Whether the window manager keeps `surface` above others, from the _NET_WM_STATE it publishes
// on the window. GDK's own ABOVE state flag does not follow the window manager on X11.
bool kept_above(GdkWindow* surface) {
  GdkAtom type = GDK_NONE;
  gint format = 0, length = 0;
  guchar* data = nullptr;
  if (!gdk_property_get(surface, gdk_atom_intern_static_string("_NET_WM_STATE"), gdk_atom_intern_static_string("ATOM"),
                        0, 1024, FALSE, &type, &format, &length, &data)) {
    return false;
  }
  const auto* atoms = reinterpret_cast<const GdkAtom*>(data);
  const GdkAtom above = gdk_atom_intern_static_string("_NET_WM_STATE_ABOVE");
  bool found = false;
  for (gint i = 0; i < length / static_cast<gint>(sizeof(GdkAtom)); ++i) found = found || atoms[i] == above;
  g_free(data);
  return found;
}

}  // namespace

ShellWindow::ShellWindow(WindowHost& host, const WindowSettings& settings)
    : host_(host),
      label_(settings.label),
      keep_above_(settings.always_on_top),
      minimizable_(settings.minimizable),
      maximizable_(settings.maximizable),
      closable_(settings.closable),
      min_size_(settings.min_size),
      max_width_(settings.max_width),
      max_height_(settings.max_height) {}

std::shared_ptr<ShellWindow> ShellWindow::create(WindowHost& host, const WindowSettings& settings) {
  std::shared_ptr<ShellWindow> window(new ShellWindow(host, settings));
  window->build(settings);
  return window;
}

void ShellWindow::build(const WindowSettings& s) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* w = GTK_WINDOW(window_);
  gtk_window_set_title(w, s.title.c_str());
  gtk_window_set_default_size(w, px(s.inner_size.width), px(s.inner_size.height));
  gtk_window_set_resizable(w, s.resizable);
  gtk_window_set_decorated(w, s.decorations);
  gtk_window_set_deletable(w, s.closable);
  gtk_window_set_keep_above(w, s.always_on_top);
  gtk_window_set_focus_on_map(w, s.focus);
  if (s.center) gtk_window_set_position(w, GTK_WIN_POS_CENTER);
  if (s.transparent) {
    // Without an RGBA visual the "transparent" parts would be painted black.
    if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window_)))
      gtk_widget_set_visual(window_, rgba);
    gtk_widget_set_app_paintable(window_, TRUE);
  }
  apply_size_limits();

  content_ = webkit_user_content_manager_new();
  std::string script = page_script(label_);
  WebKitUserScript* user_script = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_, user_script);
  webkit_user_script_unref(user_script);
  webkit_user_content_manager_register_script_message_handler_with_reply(content_, kHandlerName, nullptr);
  g_signal_connect(content_, "script-message-with-reply-received::calyphon", G_CALLBACK(on_message), this);

  WebKitSettings* settings = page_view_settings();
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", host_.web_context(), "user-content-manager",
                                       content_, "settings", settings, "is-controlled-by-automation", host_.automated(),
                                       nullptr));
  g_object_unref(content_);  // the view holds both from here on
  g_object_unref(settings);
  if (s.transparent) {
    GdkRGBA clear{0, 0, 0, 0};
    webkit_web_view_set_background_color(view_, &clear);
  }
  if (s.title_bar_style == WindowSettings::TitleBarStyle::Overlay && s.decorations) {
    lay_window_buttons_over(w, GTK_WIDGET(view_));
  } else {
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  }
  frame_ = std::make_unique<WindowFrame>(w, view_);
  head_alerts_with_program_name(view_);
  // A page given up listens to nothing any more: files handed over wait for its next load.
  revival_ = std::make_unique<PageRevival>(view_, label_, [this] { host_.page_reloaded(label_); });

  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
  g_signal_connect(window_, "notify::is-active", G_CALLBACK(on_active_changed), this);
  g_signal_connect(window_, "realize", G_CALLBACK(on_realize), this);
  g_signal_connect(window_, "map-event", G_CALLBACK(on_map_changed), this);
  g_signal_connect(window_, "unmap-event", G_CALLBACK(on_map_changed), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(on_state_changed), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(on_configure), this);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view_, "close", G_CALLBACK(on_view_close), this);
  if (s.file_drop) {
    std::weak_ptr<ShellWindow> weak = weak_from_this();
    watch_file_drops(view_, [weak](const std::string& event, const Json& payload) {
      if (auto self = weak.lock()) self->emit(event, payload);
    });
  }

  webkit_web_view_load_uri(view_, page_address(s.url).c_str());
  gtk_widget_show(GTK_WIDGET(view_));
  if (s.visible) gtk_widget_show(window_);
}

void ShellWindow::apply_size_limits() {
  GdkGeometry geometry{};
  int mask = 0;
  if (min_size_) {
    geometry.min_width = px(min_size_->width);
    geometry.min_height = px(min_size_->height);
    mask |= GDK_HINT_MIN_SIZE;
  }
  if (max_width_ || max_height_) {
    // X11 sizes are 16-bit: the largest one stands for "no limit" on the side that has none.
    geometry.max_width = max_width_ ? px(*max_width_) : G_MAXSHORT;
    geometry.max_height = max_height_ ? px(*max_height_) : G_MAXSHORT;
    mask |= GDK_HINT_MAX_SIZE;
  }
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &geometry, static_cast<GdkWindowHints>(mask));
}

Status ShellWindow::act(const std::function<void()>& op) {
  return call_on_main([&]() -> Status {
    if (destroyed_) return kGone;
    op();
    return Ok{};
  });
}

bool ShellWindow::is_focused() const {
  return call_on_main([this] { return !destroyed_ && gtk_window_is_active(GTK_WINDOW(window_)); });
}

bool ShellWindow::is_minimized() const {
  return call_on_main([this] {
    if (destroyed_) return false;
    GdkWindow* surface = gtk_widget_get_window(window_);
    return surface != nullptr && (gdk_window_get_state(surface) & GDK_WINDOW_STATE_ICONIFIED) != 0;
  });
}

bool ShellWindow::is_visible() const {
  return call_on_main([this] { return !destroyed_ && gtk_widget_get_visible(window_); });
}

bool ShellWindow::is_always_on_top() const {
  // What the window manager says the window has, so a change made through the window manager's
  // own menu counts. A window not yet on screen has what it was last asked for.
  return call_on_main([this] {
    if (destroyed_) return false;
    GdkWindow* surface = gtk_widget_get_window(window_);
    return surface == nullptr ? keep_above_ : kept_above(surface);
  });
}

Result<Size> ShellWindow::inner_size() const {
  return call_on_main([this]() -> Result<Size> {
    if (destroyed_) return kGone;
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(window_), &width, &height);
    size_requests_.read();
    return Size{static_cast<double>(width), static_cast<double>(height)};
  });
}

double ShellWindow::scale_factor() const {
  return call_on_main([this] { return destroyed_ ? 1.0 : static_cast<double>(gtk_widget_get_scale_factor(window_)); });
}

Status ShellWindow::set_always_on_top(bool on) {
  return act([&] {
    keep_above_ = on;
    gtk_window_set_keep_above(GTK_WINDOW(window_), on);
  });
}

Status ShellWindow::minimize() {
  return act([&] { gtk_window_iconify(GTK_WINDOW(window_)); });
}
Status ShellWindow::unminimize() {
  return act([&] { gtk_window_deiconify(GTK_WINDOW(window_)); });
}
Status ShellWindow::show() {
  return act([&] { gtk_widget_show(window_); });
}
Status ShellWindow::focus() {
  // Asked for, a window whose page was given up tries it once more.
  return act([&] {
    revival_->try_again();
    gtk_window_present(GTK_WINDOW(window_));
  });
}
bool ShellWindow::iconify_now() {
  if (destroyed_ || !gtk_widget_get_visible(window_)) return false;
  GdkWindow* surface = gtk_widget_get_window(window_);
  if (surface != nullptr && (gdk_window_get_state(surface) & GDK_WINDOW_STATE_ICONIFIED) != 0) return false;
  gtk_window_iconify(GTK_WINDOW(window_));
  return true;
}

Status ShellWindow::close() {
  return act([&] {
    WindowEvent event{WindowEvent::Kind::CloseRequested};
    host_.window_event(*this, event);
    if (!event.close_prevented && !destroyed_) gtk_widget_destroy(window_);
  });
}

Status ShellWindow::start_dragging() {
  return call_on_main([this]() -> Status {
    if (destroyed_) return kGone;
    frame_->begin_move();
    return Ok{};
  });
}

Status ShellWindow::set_size(Size size) {
  return act([&] {
    size_requests_.asked({px(size.width), px(size.height)});
    gtk_window_resize(GTK_WINDOW(window_), px(size.width), px(size.height));
  });
}

Status ShellWindow::set_min_size(std::optional<Size> size) {
  return act([&] {
    min_size_ = size;
    apply_size_limits();
  });
}

Status ShellWindow::set_max_size(std::optional<Size> size) {
  return act([&] {
    max_width_ = size ? std::optional<double>(size->width) : std::nullopt;
    max_height_ = size ? std::optional<double>(size->height) : std::nullopt;
    apply_size_limits();
  });
}

Result<WindowFacts> ShellWindow::facts() const {
  return call_on_main([this]() -> Result<WindowFacts> {
    if (destroyed_) return kGone;
    GtkWindow* w = GTK_WINDOW(window_);
    WindowFacts facts;
    int x = 0, y = 0;
    gtk_window_get_position(w, &x, &y);
    facts.outer_position = {static_cast<double>(x), static_cast<double>(y)};
    if (GdkWindow* surface = gtk_widget_get_window(window_)) {
      GdkRectangle frame;
      gdk_window_get_frame_extents(surface, &frame);
      gdk_window_get_origin(surface, &x, &y);
      facts.outer_position = {static_cast<double>(frame.x), static_cast<double>(frame.y)};
      facts.outer_size = {static_cast<double>(frame.width), static_cast<double>(frame.height)};
      GdkWindowState state = gdk_window_get_state(surface);
      facts.fullscreen = (state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
    } else {
      int width = 0, height = 0;
      gtk_window_get_size(w, &width, &height);
      facts.outer_size = {static_cast<double>(width), static_cast<double>(height)};
    }
    facts.inner_position = {static_cast<double>(x), static_cast<double>(y)};
    facts.maximized = gtk_window_is_maximized(w);
    facts.resizable = gtk_window_get_resizable(w);
    facts.decorated = gtk_window_get_decorated(w);
    facts.closable = closable_;
    facts.maximizable = maximizable_;
    facts.minimizable = minimizable_;
    facts.enabled = gtk_widget_get_sensitive(window_);
    facts.title = gtk_window_get_title(w) ? gtk_window_get_title(w) : "";
    return facts;
  });
}

Status ShellWindow::set_maximized(bool on) {
  return act([&] { on ? gtk_window_maximize(GTK_WINDOW(window_)) : gtk_window_unmaximize(GTK_WINDOW(window_)); });
}

Status ShellWindow::set_resizable(bool on) {
  return act([&] { gtk_window_set_resizable(GTK_WINDOW(window_), on); });
}

void ShellWindow::deliver_now(const std::string& event, const std::string& payload) {
  if (destroyed_) return;
  delivery_.event(event, payload, host_.app().page_listens(label_, event));
}

void ShellWindow::run_delivery(const std::string& event, const std::string& payload) {
  // One function text for every event, the event and payload as its arguments (see
  // kDeliveryFunction). No result is asked for: the page would have to turn it into a value to
  // send back, and this process would build a script value of its own to hold it. A page that
  // navigated away or is being torn down simply does not run it.
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "event", "s", event.c_str());
  g_variant_dict_insert(&arguments, "payload", "s", payload.c_str());
  webkit_web_view_call_async_javascript_function(view_, kDeliveryFunction, -1, g_variant_dict_end(&arguments), nullptr,
                                                 nullptr, nullptr, nullptr, nullptr);
}

void ShellWindow::emit(const std::string& event, const Json& payload) {
  std::string text = to_json_text(payload);
  std::weak_ptr<ShellWindow> weak = weak_from_this();
  post_to_main([weak, event, text = std::move(text)] {
    if (auto self = weak.lock()) self->deliver_now(event, text);
  });
}

Status ShellWindow::popup_menu(const Menu& menu) {
  auto chosen = call_on_main([&]() -> Result<std::optional<std::string>> {
    if (destroyed_) return kGone;
    return run_popup_menu(window_, menu);
  });
  if (!chosen) return Error{chosen.error()};
  if (chosen.value()) {
    // The choice reaches the menu handler as an event of its own, after the caller has its answer.
    post_to_main([&host = host_, id = *chosen.value()]() mutable { host.menu_chosen(std::move(id)); });
  }
  return Ok{};
}

gboolean ShellWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* w = static_cast<ShellWindow*>(self);
  WindowEvent event{WindowEvent::Kind::CloseRequested};
  w->host_.window_event(*w, event);
  return event.close_prevented;
}

void ShellWindow::on_destroy(GtkWidget*, gpointer self) {
  auto* w = static_cast<ShellWindow*>(self);
  if (w->destroyed_) return;
  w->destroyed_ = true;
  // Messages still in flight must not reach a window that is going away.
  g_signal_handlers_disconnect_by_data(w->content_, w);
  g_signal_handlers_disconnect_by_data(w->view_, w->frame_.get());
  w->revival_.reset();
  // The registry may hold the last reference; keep the window alive until its handlers are done.
  auto keep = w->shared_from_this();
  WindowEvent event{WindowEvent::Kind::Destroyed};
  w->host_.window_event(*w, event);
  w->host_.window_destroyed(w->label_);
}

void ShellWindow::on_active_changed(GObject*, GParamSpec*, gpointer self) {
  auto* w = static_cast<ShellWindow*>(self);
  if (w->destroyed_) return;
  WindowEvent event{gtk_window_is_active(GTK_WINDOW(w->window_)) ? WindowEvent::Kind::Focused
                                                                 : WindowEvent::Kind::Unfocused};
  w->host_.window_event(*w, event);
}

void ShellWindow::on_realize(GtkWidget* widget, gpointer self) {
  auto* w = static_cast<ShellWindow*>(self);
  if (w->minimizable_ && w->maximizable_ && w->closable_) return;
  // With GDK_FUNC_ALL set, the functions listed are the ones taken away.
  int functions = GDK_FUNC_ALL;
  if (!w->minimizable_) functions |= GDK_FUNC_MINIMIZE;
  if (!w->maximizable_) functions |= GDK_FUNC_MAXIMIZE;
  if (!w->closable_) functions |= GDK_FUNC_CLOSE;
  gdk_window_set_functions(gtk_widget_get_window(widget), static_cast<GdkWMFunction>(functions));
}

gboolean ShellWindow::on_map_changed(GtkWidget*, GdkEvent* event, gpointer self) {
  auto* w = static_cast<ShellWindow*>(self);
  w->mapped_ = event->type == GDK_MAP;
  // WebKit counts a page as hidden only when its view is unmapped or the window iconified: in a
  // window withdrawn by someone else (a window manager showing another desktop), the page would
  // go on drawing its animations unseen. Taking the window's content out of the mapped widgets,
  // which leaves every size as it is, lets the page know. The whole content, not the view alone:
  // a view mapped again on its own is raised over the window buttons laid over it.
  if (!w->destroyed_) gtk_widget_set_child_visible(gtk_bin_get_child(GTK_BIN(w->window_)), w->mapped_);
  w->follow_on_screen();
  return FALSE;
}

gboolean ShellWindow::on_state_changed(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  auto* w = static_cast<ShellWindow*>(self);
  w->iconified_ = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
  w->follow_on_screen();
  return FALSE;
}

gboolean ShellWindow::on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self) {
  auto* w = static_cast<ShellWindow*>(self);
  if (w->destroyed_ || !w->size_requests_.configured({event->width, event->height})) return FALSE;
  // The program's request landed after the user's resize: the user's width is the one to keep.
  // Asked for after this handler, unless the window has moved on by then; past the toolkit, which
  // may take the user's size, fitted to the limits, for one it has asked for already.
  post_to_main([weak = w->weak_from_this()] {
    auto window = weak.lock();
    if (!window || window->destroyed_) return;
    if (auto size = window->size_requests_.give_back())
      ask_window_manager_for_size(window->window_, size->width, size->height);
  });
  return FALSE;
}

void ShellWindow::follow_on_screen() {
  // A window manager may keep a minimised window mapped (to show a thumbnail of it), and one
  // switching desktops unmaps windows without iconifying them: either way the page is not seen.
  if (!destroyed_) delivery_.set_on_screen(mapped_ && !iconified_);
}

void ShellWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // A new document starts with no listeners of its own.
  if (event == WEBKIT_LOAD_STARTED)
    static_cast<ShellWindow*>(self)->host_.page_reloaded(static_cast<ShellWindow*>(self)->label_);
}

void ShellWindow::on_view_close(WebKitWebView*, gpointer self) {
  // window.close() from the page, or the end of an automation session.
  (void)static_cast<ShellWindow*>(self)->close();
}

gboolean ShellWindow::on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                                 gpointer self) {
  auto* w = static_cast<ShellWindow*>(self);
  std::weak_ptr<ShellWindow> weak = w->weak_from_this();
  auto responder = reply_responder(reply, message, [weak] {
    if (auto window = weak.lock(); window && !window->destroyed_) window->delivery_.before_answer();
  });
  const char* uri = webkit_web_view_get_uri(w->view_);
  bool own_page = is_own_page(uri ? uri : "");
  auto call = read_message(message);
  if (!call) {
    responder->reject(Json(call.error()));
    return TRUE;
  }
  Request request(std::move(call.value().command), std::move(call.value().args), w->shared_from_this(),
                  std::move(responder));
  w->host_.route(std::move(request), own_page);
  return TRUE;
}

}  // namespace calyphon::shell::gtk
