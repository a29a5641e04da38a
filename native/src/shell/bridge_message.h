#pragma once
// Reading one message a page posted on the bridge, before anything acts on it. The web view hands
// the message over as JSON text; nothing here trusts that text: its nesting is measured before a
// parser that recurses sees it, and every shape other than {cmd: "<name>", args: ...} is refused
// with a text the page gets back.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
#include "shell/json.h"

namespace calyphon::shell {

// Deeper than any argument the program or its services take (a list of tracks is three levels).
inline constexpr std::size_t kMaxMessageDepth = 64;
// What one message may hold. The largest the page sends is the playlist it saves, every track
// with its cover as a data URL: 64 MiB is 20,000 entries of over 3 KiB each. Beyond these the
// message is refused before it is read, or as soon as the reading meets the excess.
inline constexpr std::size_t kMaxMessageBytes = std::size_t{64} << 20;
inline constexpr std::size_t kMaxObjectKeys = 10'000;
// A text that names a file or labels something the user sees: the system's own bound on a path,
// plenty for any label, and short enough for the toolkit to lay out at once.
inline constexpr std::size_t kMaxPathOrLabelBytes = 4096;

struct BridgeCall {
  std::string command;
  std::optional<Json> args;  // none when the page sent raw bytes as the arguments
};

// How deep objects and arrays nest in `json_text`, counted without parsing; strings are skipped,
// so brackets inside them do not count. Stops counting once `limit` is passed.
std::size_t nesting_depth(std::string_view json_text, std::size_t limit);

// `message_json` is the whole posted message as JSON text; `args_are_bytes` tells that its "args"
// was a typed array or ArrayBuffer rather than a JSON value. Absent args read as an empty object.
Result<BridgeCall> parse_bridge_message(std::string_view message_json, bool args_are_bytes);

// Whether `uri` is a page the program serves itself (its own scheme and host).
bool is_own_page(std::string_view uri);

inline constexpr std::string_view kPageScheme = "calyphon";
inline constexpr std::string_view kPageOrigin = "calyphon://app";

// The full address of a page URL relative to the program's page, e.g. "index.html?window=x".
std::string page_address(std::string_view relative_url);

// The answer envelope the page's bridge module unpacks: {"ok": value} or {"err": reason}, as text.
// Invalid UTF-8 (a file name on Linux may be any bytes) is replaced, never thrown over.
std::string envelope_ok(const Json& value);
std::string envelope_err(const Json& reason);
// {"ok": value} around a value already written as JSON text, taking over its buffer.
std::string envelope_ok_text(std::string value_text);
// Any JSON value as text that is safe to embed in a script and never throws.
std::string to_json_text(const Json& value);

}  // namespace calyphon::shell
