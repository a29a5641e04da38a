#include "shell/revival_policy.h"

#include <gtest/gtest.h>

#include <vector>

namespace calyphon::shell {
namespace {

using std::chrono::seconds;

struct Case {
  const char* what;
  std::vector<int> deaths;  // seconds after start at which the page's process dies
  std::vector<bool> revived;
};

TEST(RevivalPolicy, RevivesUntilThePageKeepsDyingAtOnce) {
  const Case cases[] = {
      {"one death", {5}, {true}},
      {"deaths far apart are never given up", {5, 100, 200, 300, 400, 500}, {true, true, true, true, true, true}},
      {"three quick deaths are retried, the fourth gives up", {0, 1, 2, 3}, {true, true, true, false}},
      {"once given up, it stays given up", {0, 1, 2, 3, 100}, {true, true, true, false, false}},
      {"a page that lived a while starts the count again", {0, 1, 2, 60, 61, 62}, {true, true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    RevivalPolicy policy;
    const auto start = RevivalPolicy::Clock::time_point{} + seconds(1000);
    std::vector<bool> got;
    for (int at : c.deaths) got.push_back(policy.revive(start + seconds(at)));
    EXPECT_EQ(got, c.revived) << c.what;
  }
}

}  // namespace
}  // namespace calyphon::shell
