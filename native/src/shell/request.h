#pragma once
// One call from a page: a command name, its arguments, the calling window and a one-shot answer.
// A request is answered exactly once; answering again does nothing. A request dropped without an
// answer is rejected by the shell so that the page's promise never hangs.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "shell/json.h"
#include "shell/window.h"

namespace calyphon::shell {

class Responder {
 public:
  virtual ~Responder() = default;
  virtual void resolve(Json value) = 0;
  virtual void reject(Json reason) = 0;
  // `json_text` is a whole JSON value, already written: a large answer (rows of a query) is
  // handed over as text without being built as a tree first.
  virtual void resolve_json_text(std::string json_text) { resolve(Json::parse(json_text)); }
};

class Request {
 public:
  // `body` is the JSON argument value, or none when the page sent raw bytes instead of JSON.
  Request(std::string command, std::optional<Json> body, std::shared_ptr<Window> window,
          std::unique_ptr<Responder> responder)
      : command_(std::move(command)),
        body_(std::move(body)),
        window_(std::move(window)),
        responder_(std::move(responder)) {}
  Request(Request&&) noexcept = default;
  Request& operator=(Request&&) noexcept = default;
  ~Request() {
    if (responder_) responder_->reject(Json("the request was dropped without an answer"));
  }

  const std::string& command() const { return command_; }
  const Json* body() const { return body_ ? &*body_ : nullptr; }
  Window& window() const { return *window_; }
  const std::shared_ptr<Window>& window_handle() const { return window_; }

  void resolve(Json value) {
    if (auto r = std::exchange(responder_, nullptr)) r->resolve(std::move(value));
  }
  void resolve_json_text(std::string json_text) {
    if (auto r = std::exchange(responder_, nullptr)) r->resolve_json_text(std::move(json_text));
  }
  void reject(std::string reason) {
    if (auto r = std::exchange(responder_, nullptr)) r->reject(Json(std::move(reason)));
  }
  bool answered() const { return responder_ == nullptr; }

 private:
  std::string command_;
  std::optional<Json> body_;
  std::shared_ptr<Window> window_;
  std::unique_ptr<Responder> responder_;
};

}  // namespace calyphon::shell
