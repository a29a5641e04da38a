#include "shell/bridge_message.h"

#include "shell/json_reader.h"

namespace calyphon::shell {

std::size_t nesting_depth(std::string_view text, std::size_t limit) {
  std::size_t depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
      continue;
    }
    switch (c) {
      case '"':
        in_string = true;
        break;
      case '{':
      case '[':
        if (++depth > deepest) deepest = depth;
        if (deepest > limit) return deepest;
        break;
      case '}':
      case ']':
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

Result<BridgeCall> parse_bridge_message(std::string_view message_json, bool args_are_bytes) {
  if (message_json.size() > kMaxMessageBytes)
    return Error{"the bridge message is " + std::to_string(message_json.size() >> 20) + " MiB, more than the " +
                 std::to_string(kMaxMessageBytes >> 20) + " MiB one message may hold"};
  // The envelope itself is one level; the arguments may use the rest.
  if (nesting_depth(message_json, kMaxMessageDepth + 1) > kMaxMessageDepth + 1)
    return Error{"the bridge message nests deeper than " + std::to_string(kMaxMessageDepth) + " levels"};
  auto read = read_json(message_json, kMaxObjectKeys);
  if (!read) return Error{"the bridge message is refused: " + read.error()};
  Json message = std::move(read).value();
  if (!message.is_object()) return Error{"the bridge message must be an object {cmd, args}"};

  auto cmd = message.find("cmd");
  if (cmd == message.end() || !cmd->is_string() || cmd->get_ref<const std::string&>().empty())
    return Error{"the bridge message names no command (\"cmd\" must be a non-empty string)"};
  // Every refusal of the call names it: a name is held to the bound of a label.
  if (cmd->get_ref<const std::string&>().size() > kMaxPathOrLabelBytes)
    return Error{"the bridge message's command name is longer than the " + std::to_string(kMaxPathOrLabelBytes) +
                 " bytes a name may hold"};

  BridgeCall call{cmd->get<std::string>(), std::nullopt};
  if (!args_are_bytes) {
    auto args = message.find("args");
    call.args = (args == message.end() || args->is_null()) ? Json::object() : std::move(*args);
  }
  return call;
}

bool is_own_page(std::string_view uri) {
  if (!uri.starts_with(kPageOrigin)) return false;
  std::string_view rest = uri.substr(kPageOrigin.size());
  // "calyphon://app" must end the authority: "calyphon://app.evil" or "calyphon://app@x" are not ours.
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

std::string page_address(std::string_view relative_url) {
  std::string out(kPageOrigin);
  if (!relative_url.starts_with('/')) out += '/';
  out += relative_url;
  return out;
}

std::string to_json_text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

namespace {

// {"<key>":<value>} written around the value's own text: wrapping the value in a JSON object first
// would copy it whole, and an answer may be a list of thousands of tracks. The text's own buffer
// takes the frame: it mostly has room to spare from its growth, so no second buffer is made.
std::string envelope(std::string_view key, std::string text) {
  text.insert(0, "{\"" + std::string(key) + "\":");
  text.push_back('}');
  return text;
}

}  // namespace

std::string envelope_ok(const Json& value) { return envelope("ok", to_json_text(value)); }
std::string envelope_err(const Json& reason) { return envelope("err", to_json_text(reason)); }
std::string envelope_ok_text(std::string value_text) { return envelope("ok", std::move(value_text)); }

}  // namespace calyphon::shell
