#include "shell/quoted_input.h"

#include <gtest/gtest.h>

namespace calyphon::shell {
namespace {

TEST(QuotedInput, ShortInputWholeLongInputByItsStartAndLength) {
  EXPECT_EQ(quoted_input("/music/a.mp3"), "/music/a.mp3");
  const std::string longest(kQuotedInputBytes, 'a');
  EXPECT_EQ(quoted_input(longest), longest);
  EXPECT_EQ(quoted_input(longest + "b"), longest + "… (201 bytes)");
  // Cut before a character that would not fit whole: "é" is two bytes.
  const std::string accented = std::string(kQuotedInputBytes - 1, 'a') + "é" + std::string(50, 'z');
  EXPECT_EQ(quoted_input(accented), std::string(kQuotedInputBytes - 1, 'a') + "… (251 bytes)");
  EXPECT_EQ(quoted_json(Json{{"width", std::string(1000, 'w')}}).substr(0, 11), "{\"width\":\"w");
  EXPECT_EQ(quoted_json(Json(3.5)), "3.5");
}

}  // namespace
}  // namespace calyphon::shell
