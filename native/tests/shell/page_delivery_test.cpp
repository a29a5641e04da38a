#include "shell/page_delivery.h"

#include <gtest/gtest.h>

#include <sstream>

namespace calyphon {
namespace {

// Plays `steps` through one window's delivery and answers what reached the page, in order.
// Steps: "time-update 3" and "playback-status paused" are the engine's reports, "other x" any
// other event, a trailing "?" on an event's name means the page has no listener for it,
// "answer" an answer to a call of the page, "hide" and "show" the window going off and on screen.
std::string play(const std::string& steps) {
  std::string reached;
  shell::PageDelivery delivery(
      [&](const std::string& event, const std::string& payload) { reached += event + "=" + payload + " "; });
  std::istringstream in(steps);
  for (std::string word; in >> word;) {
    if (word == "hide" || word == "show") {
      delivery.set_on_screen(word == "show");
    } else if (word == "answer") {
      delivery.before_answer();
      reached += "| ";
    } else {
      std::string value;
      in >> value;
      const bool heard = word.back() != '?';
      if (!heard) word.pop_back();
      delivery.event(word, value, heard);
    }
  }
  if (!reached.empty()) reached.pop_back();
  return reached;
}

TEST(PageDelivery, AWindowOffScreenGetsOnlyTheNewestReportsAndThemBeforeAnythingElse) {
  struct Case {
    const char* what;
    const char* steps;
    const char* reached;
  };
  const Case cases[] = {
      {"on screen, everything goes out at once and in order",
       "time-update 1 other a playback-status p time-update 2 answer",
       "time-update=1 other=a playback-status=p time-update=2 |"},
      {"off screen, the newest position goes in front of the next other event",
       "hide time-update 1 time-update 2 time-update 3 other a time-update 4", "time-update=3 other=a"},
      {"off screen, the newest position goes in front of an answer", "hide time-update 1 time-update 2 answer",
       "time-update=2 |"},
      {"the newest of each report goes out when the window is shown, in the order they were sent",
       "hide time-update 1 playback-status p time-update 2 show", "playback-status=p time-update=2"},
      {"shown again, reports go out at once", "hide time-update 1 show time-update 2", "time-update=1 time-update=2"},
      {"off screen, other events are not held", "hide other a other b answer", "other=a other=b |"},
      {"a report goes out once only", "hide time-update 1 other a other b show", "time-update=1 other=a other=b"},
      {"a page that does not listen to a report is not sent it", "time-update? 1 hide playback-status? p other a show",
       "other=a"},
      {"an event the page does not listen to, not a report, still goes out", "other? a", "other=a"},
  };
  for (const Case& c : cases) EXPECT_EQ(play(c.steps), c.reached) << c.what;
}

}  // namespace
}  // namespace calyphon
