#pragma once
// A value or an error text: how every fallible operation of the program reports its outcome.
// The error text is what the page sees as the rejection reason, so it is kept as the user-facing text.

#include <string>
#include <utility>
#include <variant>

namespace calyphon {

struct Error {
  std::string text;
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

 private:
  std::variant<T, Error> v_;
};

struct Ok {};
// Success without a value, or an error text.
using Status = Result<Ok>;

}  // namespace calyphon
