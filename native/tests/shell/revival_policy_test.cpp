#include "shell/revival_policy.h"

#include <gtest/gtest.h>

#include <vector>

namespace calyphon::shell {
namespace {

using std::chrono::seconds;

struct Case {
  const char* what;
  // Seconds after start at which the page's process dies; a negative -t: the user asks at t for
  // the page to be tried again.
  std::vector<int> deaths;
  std::vector<bool> revived;
};

TEST(RevivalPolicy, RevivesUntilThePageKeepsDyingAtOnce) {
  const Case cases[] = {
      {"one death", {5}, {true}},
      {"deaths far apart are never given up", {5, 100, 200, 300, 400, 500}, {true, true, true, true, true, true}},
      {"three quick deaths are retried, the fourth gives up", {0, 1, 2, 3}, {true, true, true, false}},
      {"once given up, it stays given up", {0, 1, 2, 3, 100}, {true, true, true, false, false}},
      {"a page that lived a while starts the count again", {0, 1, 2, 60, 61, 62}, {true, true, true, true, true, true}},
      // Trying again loads the page once more; dying at once again gives it up again at once.
      {"tried again and dying at once", {0, 1, 2, 3, -50, 51, -80, 81}, {true, true, true, false, false, false}},
      {"tried again and living a while", {0, 1, 2, 3, -50, 70, 71}, {true, true, true, false, true, true}},
      {"trying again a page not given up changes nothing", {0, 1, -2, 2, 3}, {true, true, true, false}},
  };
  for (const Case& c : cases) {
    RevivalPolicy policy;
    const auto start = RevivalPolicy::Clock::time_point{} + seconds(1000);
    std::vector<bool> got;
    for (int at : c.deaths) {
      if (at < 0)
        policy.try_again(start + seconds(-at));
      else
        got.push_back(policy.revive(start + seconds(at)));
    }
    EXPECT_EQ(got, c.revived) << c.what;
  }
}

}  // namespace
}  // namespace calyphon::shell
