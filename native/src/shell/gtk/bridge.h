#pragma once
// The web view's side of the command bridge: reading a posted message and answering it.

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>

#include "common/result.h"
#include "shell/bridge_message.h"
#include "shell/request.h"

namespace calyphon::shell::gtk {

// Reads a posted message into a call, refusing anything that is not {cmd, args}.
Result<BridgeCall> read_message(JSCValue* message);

// A responder that answers the page's promise with the envelope, from whichever thread answers.
// `before_answer` runs on the event-loop thread just before the answer is handed to the page.
std::unique_ptr<Responder> reply_responder(WebKitScriptMessageReply* reply, JSCValue* message,
                                           std::function<void()> before_answer);

}  // namespace calyphon::shell::gtk
