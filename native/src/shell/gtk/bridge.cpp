#include "shell/gtk/bridge.h"

#include <string>

#include "shell/freed_memory.h"
#include "shell/gtk/main_thread.h"

namespace calyphon::shell::gtk {
namespace {

// JSON text of `value`, or none when it has no JSON form (undefined, a cycle, a BigInt...).
std::optional<std::string> json_of(JSCValue* value) {
  JSCContext* context = jsc_value_get_context(value);
  char* text = jsc_value_to_json(value, 0);
  if (jsc_context_get_exception(context) != nullptr) jsc_context_clear_exception(context);
  if (text == nullptr) return std::nullopt;
  std::string out(text);
  g_free(text);
  return out;
}

bool is_bytes(JSCValue* value) { return jsc_value_is_typed_array(value) || jsc_value_is_array_buffer(value); }

class ReplyResponder : public Responder {
 public:
  ReplyResponder(WebKitScriptMessageReply* reply, JSCContext* context, std::function<void()> before_answer)
      : reply_(webkit_script_message_reply_ref(reply)),
        context_(JSC_CONTEXT(g_object_ref(context))),
        before_answer_(std::move(before_answer)) {}
  ~ReplyResponder() override {
    if (reply_ != nullptr) answer(envelope_err(Json("the request was dropped without an answer")));
  }

  void resolve(Json value) override { answer(envelope_ok(value)); }
  void reject(Json reason) override { answer(envelope_err(reason)); }
  void resolve_json_text(std::string json_text) override { answer(envelope_ok_text(std::move(json_text))); }

 private:
  void answer(std::string envelope) {
    WebKitScriptMessageReply* reply = std::exchange(reply_, nullptr);
    JSCContext* context = std::exchange(context_, nullptr);
    // The reply and the script context belong to the event-loop thread. The envelope goes over as
    // its JSON text, which the page parses: read back into objects here, a large answer (a folder
    // of thousands of tracks) would first be rebuilt as a graph of script objects in this
    // process's own script engine, only to be serialised again for the page.
    post_to_main([reply, context, envelope = std::move(envelope), before = std::move(before_answer_)]() mutable {
      if (before) before();
      return_json_text(reply, context, envelope);
      webkit_script_message_reply_unref(reply);
      g_object_unref(context);
      // A large answer (a folder's tracks) has been handed over: its text goes, and with it what
      // the work before it freed.
      if (envelope.size() >= kLargeAnswerBytes) {
        std::string().swap(envelope);
        return_freed_memory();
      }
    });
  }

  // The envelope goes back as its JSON text, which the page parses: handed over as a script
  // object, its keys would reach the page in another order than they were written in.
  static void return_json_text(WebKitScriptMessageReply* reply, JSCContext* context, const std::string& envelope) {
    JSCValue* text = jsc_value_new_string(context, envelope.c_str());
    webkit_script_message_reply_return_value(reply, text);
    g_object_unref(text);
  }

  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  std::function<void()> before_answer_;
};

}  // namespace

Result<BridgeCall> read_message(JSCValue* message) {
  if (!jsc_value_is_object(message) || jsc_value_is_array(message) || is_bytes(message))
    return Error{"the bridge message must be an object {cmd, args}"};

  JSCValue* args = jsc_value_object_get_property(message, "args");
  bool args_are_bytes = is_bytes(args);
  g_object_unref(args);

  std::optional<std::string> text;
  if (args_are_bytes) {
    // Raw bytes have no use as JSON text; only the command name is read.
    JSCValue* cmd = jsc_value_object_get_property(message, "cmd");
    if (auto cmd_text = json_of(cmd)) text = "{\"cmd\":" + *cmd_text + "}";
    g_object_unref(cmd);
  } else {
    text = json_of(message);
  }
  if (!text) return Error{"the bridge message is not JSON"};
  return parse_bridge_message(*text, args_are_bytes);
}

std::unique_ptr<Responder> reply_responder(WebKitScriptMessageReply* reply, JSCValue* message,
                                           std::function<void()> before_answer) {
  return std::make_unique<ReplyResponder>(reply, jsc_value_get_context(message), std::move(before_answer));
}

}  // namespace calyphon::shell::gtk
