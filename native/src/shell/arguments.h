#pragma once
// Reading one call's JSON arguments by key, for the program's commands and the shell services
// alike. A read that fails throws InvalidArgument with the one invalid-argument text, which names
// the key, the command and the reason:
//   invalid argument "gain" for command "set_preamp": expected a number, found a string
// so the caller rejects the call with it and the rest of the body never runs.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/json.h"

namespace calyphon::shell {

class InvalidArgument : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Arguments {
 public:
  // `command` is the name the texts give the call ("play_track", "opener|open_url"); `body` is
  // the JSON argument value, null when the page sent raw bytes. Both outlive the reader.
  Arguments(std::string command, const Json* body) : command_(std::move(command)), body_(body) {}

  // The value under `key`; null when the key is absent or the arguments are not an object.
  // Raw bytes have no keys at all: reading any key from them fails.
  const Json& value(const char* key) const;
  // The value under `key`, which must be there and not null.
  const Json& required(const char* key) const;

  // Texts are paths, names or labels, and refused when longer than any of those may be. The
  // texts under "path" and "paths" name files and may not hold a NUL.
  std::string text(const char* key) const;
  std::optional<std::string> optional_text(const char* key) const;  // absent or null: none
  std::vector<std::string> texts(const char* key) const;
  // A text of any length the message may carry: a query, an address, a message for the user.
  std::string long_text(const char* key) const;
  bool flag(const char* key) const;
  bool flag(const char* key, bool fallback) const;  // absent or null: `fallback`
  // A non-negative JSON integer, written without a point or an exponent.
  std::uint64_t index(const char* key) const;
  // Any JSON number; the 32-bit one refuses a number only an infinity holds.
  float f32(const char* key) const;
  double f64(const char* key) const;
  std::optional<double> optional_f64(const char* key) const;  // absent or null: none
  // An array as it stands, or null when absent or null.
  Json optional_array(const char* key) const;

  // Refuses `path`, read from within the value under `key`, when it holds a NUL: the system would
  // cut it there and open another file ("a.flac\0.txt" is a.flac).
  void check_path(const char* key, const std::string& path) const;
  [[noreturn]] void fail(const char* key, const std::string& reason) const;

 private:
  const std::string& bounded(const char* key, const Json& text) const;

  std::string command_;
  const Json* body_;
};

}  // namespace calyphon::shell
