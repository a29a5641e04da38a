#include "shell/event_service.h"

#include <string>

namespace calyphon::shell {
namespace {

// The text under `key` of the call's arguments, or null when it is missing, empty or not text.
const std::string* text_arg(const Request& request, const char* key) {
  const Json* body = request.body();
  if (body == nullptr || !body->is_object()) return nullptr;
  auto it = body->find(key);
  if (it == body->end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return nullptr;
  return &it->get_ref<const std::string&>();
}

// "others": true asks for every window but the sender: a window that made a change already holds
// it, and a large payload (a whole playlist) would cost it the same again to take back.
bool to_others(const Request& request) {
  const Json* body = request.body();
  if (body == nullptr || !body->is_object()) return false;
  auto it = body->find("others");
  return it != body->end() && it->is_boolean() && it->get<bool>();
}

Json payload_arg(const Request& request) {
  const Json* body = request.body();
  if (body == nullptr || !body->is_object()) return nullptr;
  auto it = body->find("payload");
  return it == body->end() ? Json(nullptr) : *it;
}

}  // namespace

void EventService::handle(App& app, std::string_view command, Request request) {
  const std::string* event = text_arg(request, "event");
  if (event == nullptr) {
    request.reject("plugin:event|" + std::string(command) + " needs \"event\" as a non-empty string");
    return;
  }
  const std::string& label = request.window().label();
  if (command == "listen") {
    listeners_.add(label, *event);
  } else if (command == "unlisten") {
    listeners_.remove(label, *event);
  } else if (command == "emit" && to_others(request)) {
    Json payload = payload_arg(request);
    for (const auto& window : app.windows()) {
      if (window->label() != label) window->emit(*event, payload);
    }
  } else if (command == "emit") {
    app.emit(*event, payload_arg(request));
  } else if (command == "emit_to") {
    const std::string* target = text_arg(request, "target");
    if (target == nullptr) {
      request.reject("plugin:event|emit_to needs \"target\" as a window label");
      return;
    }
    // Like every sender, an event to a window that is not there is simply not delivered.
    if (auto window = app.window(*target)) window->emit(*event, payload_arg(request));
  } else {
    request.reject("plugin:event|" + std::string(command) + " is not a command of the event service");
    return;
  }
  request.resolve(nullptr);
}

}  // namespace calyphon::shell
