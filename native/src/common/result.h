#pragma once
// A value or an error: how every fallible operation of the program reports its outcome.
// The error text is what the page sees as the rejection reason, so it is kept as the user-facing
// text; the system's error number behind it, where there is one, travels beside it for callers
// that report or decide by the code.

#include <string>
#include <utility>
#include <variant>

namespace calyphon {

struct Error {
  std::string text;
  int code = 0;  // the errno of the failed system call; 0 when the text is all there is
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Error error) : v_(std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  const std::string& error() const { return std::get<1>(v_).text; }
  int error_code() const { return std::get<1>(v_).code; }

 private:
  std::variant<T, Error> v_;
};

struct Ok {};
// Success without a value, or an error text.
using Status = Result<Ok>;

}  // namespace calyphon
