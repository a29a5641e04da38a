#pragma once
// What reaches one window's page, and when. Events go out in the order they were sent, each as
// its name and its payload's JSON text handed to the page, with two exceptions for the engine's periodic reports (the
// position and the playback status, which follow each other several times a second):
// - a page that has not announced a listener for a report is not sent it at all;
// - while the window is off screen (minimised, withdrawn, on another desktop) a report is held,
//   only the newest of each kind, and goes out in front of the next thing that reaches the page
//   (any other event, or an answer to one of its calls) and at once when the window is shown.
// So a page off screen is not woken ten times a second, and it never acts on an older position
// or status than a page on screen would: whatever it reacts to comes after the newest report.
// Event-loop thread only.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calyphon::shell {

class PageDelivery {
 public:
  using Deliver = std::function<void(const std::string& event, const std::string& payload)>;
  explicit PageDelivery(Deliver deliver) : deliver_(std::move(deliver)) {}

  // `payload` is the JSON text of `event`'s payload; `heard` says whether the page listens to it.
  void event(std::string_view event, std::string payload, bool heard);
  // An answer to one of the page's calls is about to reach it.
  void before_answer() { release_held(); }
  // The window came on screen or went off it.
  void set_on_screen(bool on_screen);

 private:
  void release_held();

  Deliver deliver_;
  bool on_screen_ = true;
  std::vector<std::pair<std::string, std::string>> held_;  // event, payload; newest of each, oldest first
};

}  // namespace calyphon::shell
