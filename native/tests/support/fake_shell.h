/*
 * In-memory fakes of the shell's application and window: each override either records what it was
 * given in public fields or answers from them, so a test sets the fields, drives the program, and
 * then inspects the recorded calls, events, menus and created windows. Requests made with
 * make_request answer into a shared slot that the test keeps after the request itself has been
 * handed over.
 */
#pragma once
// In-memory stand-ins for the shell, so the program's logic is tested without a display.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shell/app.h"
#include "shell/request.h"

namespace calyphon::testing {

// `resolved` is true for a resolve and false for a reject; `value` holds the resolved value or the
// rejection reason.
struct Answer {
  bool resolved = false;
  Json value;
};

// Records the one answer a request gets.
class RecordingResponder : public shell::Responder {
 public:
  // The slot is shared so the test can still read the answer after the request has taken ownership
  // of this responder.
  explicit RecordingResponder(std::shared_ptr<std::optional<Answer>> out) : out_(std::move(out)) {}
  // A second answer overwrites the first; nothing here rejects it.
  void resolve(Json value) override { *out_ = Answer{true, std::move(value)}; }
  void reject(Json reason) override { *out_ = Answer{false, std::move(reason)}; }

 private:
  std::shared_ptr<std::optional<Answer>> out_;
};

class FakeWindow : public shell::Window {
 public:
  explicit FakeWindow(std::string label) : label_(std::move(label)) {}

  const std::string& label() const override { return label_; }
  bool is_focused() const override { return focused; }
  bool is_minimized() const override { return minimized; }
  bool is_visible() const override { return visible; }
  bool is_always_on_top() const override { return always_on_top; }
  Result<shell::Size> inner_size() const override { return size; }
  double scale_factor() const override { return 1.0; }

  // The comma expression sets the field first and then yields Ok, so every one of these setters
  // changes the state, logs its name and succeeds.
  Status set_always_on_top(bool on) override { return log("set_always_on_top", (always_on_top = on, Ok{})); }
  Status minimize() override { return log("minimize", (minimized = true, Ok{})); }
  Status unminimize() override { return log("unminimize", (minimized = false, Ok{})); }
  Status show() override { return log("show", (visible = true, Ok{})); }
  Status focus() override { return log("focus", Ok{}); }
  Status close() override { return log("close", (closed = true, Ok{})); }
  Status start_dragging() override { return log("start_dragging", Ok{}); }
  Status set_size(shell::Size s) override { return log("set_size", (size = s, Ok{})); }
  Status set_min_size(std::optional<shell::Size>) override { return log("set_min_size", Ok{}); }
  Status set_max_size(std::optional<shell::Size>) override { return log("set_max_size", Ok{}); }
  // Events are kept under the same mutex as the logged calls and menus.
  void emit(const std::string& event, const Json& payload) override {
    std::lock_guard g(mutex);
    events.emplace_back(event, payload);
  }
  Status popup_menu(const shell::Menu& menu) override {
    std::lock_guard g(mutex);
    menus.push_back(menu);
    calls.push_back("popup_menu");
    return Ok{};
  }

  // Guards calls, events and menus in these methods; the plain flags and `size` are read and
  // written without it.
  std::mutex mutex;
  std::vector<std::string> calls;
  std::vector<std::pair<std::string, Json>> events;
  std::vector<shell::Menu> menus;
  bool focused = false, minimized = false, visible = true, always_on_top = false, closed = false;
  // The starting inner size is 320 x 490 until set_size replaces it.
  shell::Size size{320, 490};

 private:
  Status log(const char* call, Status status) {
    std::lock_guard g(mutex);
    calls.emplace_back(call);
    return status;
  }
  std::string label_;
};

// Runs spawned tasks when asked (or at once), keeps emitted events, and owns fake windows.
class FakeApp : public shell::App {
 public:
  // A window already stored under the same label is replaced.
  std::shared_ptr<FakeWindow> add_window(const std::string& label) {
    auto w = std::make_shared<FakeWindow>(label);
    std::lock_guard g(mutex);
    windows_[label] = w;
    return w;
  }

  // Gives nullptr for a label that no window has.
  std::shared_ptr<shell::Window> window(std::string_view label) override {
    std::lock_guard g(mutex);
    auto it = windows_.find(std::string(label));
    return it == windows_.end() ? nullptr : it->second;
  }
  std::vector<std::shared_ptr<shell::Window>> windows() override {
    std::lock_guard g(mutex);
    std::vector<std::shared_ptr<shell::Window>> out;
    // The map is ordered, so windows come back sorted by label.
    for (auto& [_, w] : windows_) out.push_back(w);
    return out;
  }
  // A duplicate label fails before anything is recorded; `created` holds only the settings of
  // windows that were actually made.
  Result<std::shared_ptr<shell::Window>> create_window(const shell::WindowSettings& settings) override {
    if (window(settings.label)) return Error{"a window labelled " + settings.label + " already exists"};
    {
      std::lock_guard g(mutex);
      created.push_back(settings);
    }
    return std::shared_ptr<shell::Window>(add_window(settings.label));
  }
  void emit(const std::string& event, const Json& payload) override {
    std::lock_guard g(mutex);
    events.emplace_back(event, payload);
  }
  // Answers from `listening`, a set of (label, event) pairs that the test fills in.
  bool page_listens(std::string_view label, std::string_view event) override {
    std::lock_guard g(mutex);
    return listening.count({std::string(label), std::string(event)}) > 0;
  }
  void spawn(std::function<void()> task) override {
    // With `run_tasks_at_once` set, the task runs on the calling thread before spawn returns and
    // is never queued.
    if (run_tasks_at_once) {
      task();
      return;
    }
    std::lock_guard g(mutex);
    tasks.push_back(std::move(task));
  }
  // Runs the task at once on the calling thread; there is no separate main thread here.
  void run_on_main(std::function<void()> task) override { task(); }
  Status hide() override {
    hidden = true;
    return Ok{};
  }
  Status show() override {
    hidden = false;
    return Ok{};
  }
  // Only records the code; the process keeps running.
  void exit(int code) override { exit_code = code; }
  Status install_default_app_menu() override { return Ok{}; }
  const shell::Identity& identity() const override { return identity_record; }
  const shell::ManagedState& managed_state() const override { return managed; }

  // Runs the tasks spawned so far, in order.
  void run_tasks() {
    // The queue is swapped out under the lock and run without it, so a task may call spawn;
    // anything spawned this way waits for the next run_tasks call.
    std::vector<std::function<void()>> now;
    {
      std::lock_guard g(mutex);
      now.swap(tasks);
    }
    for (auto& t : now) t();
  }
  // Returns a copy, so the test can read it while other threads keep emitting.
  std::vector<std::pair<std::string, Json>> emitted() {
    std::lock_guard g(mutex);
    return events;
  }

  std::mutex mutex;
  bool run_tasks_at_once = false;
  std::vector<std::function<void()>> tasks;
  std::vector<std::pair<std::string, Json>> events;
  std::vector<shell::WindowSettings> created;
  std::set<std::pair<std::string, std::string>> listening;
  std::optional<int> exit_code;
  shell::ManagedState managed;
  // Built once by an immediately invoked lambda, so every FakeApp reports the same product name,
  // version and identifier.
  shell::Identity identity_record = [] {
    shell::Identity identity;
    identity.product_name = "CALYPHON";
    identity.version = "0.9.3";
    identity.identifier = "com.quillmoor.calyphon";
    return identity;
  }();
  bool hidden = false;

 private:
  std::map<std::string, std::shared_ptr<FakeWindow>> windows_;
};

// A request from `window` whose answer lands in the returned slot.
inline std::pair<shell::Request, std::shared_ptr<std::optional<Answer>>> make_request(
    std::string command, std::optional<Json> body, std::shared_ptr<shell::Window> window) {
  // The slot stays empty until the request's responder resolves or rejects it.
  auto slot = std::make_shared<std::optional<Answer>>();
  return {shell::Request(std::move(command), std::move(body), std::move(window),
                         std::make_unique<RecordingResponder>(slot)),
          slot};
}

}  // namespace calyphon::testing
