#pragma once
// Whether a window's page is loaded again after its web process died. A page whose process dies
// again soon after each new load (a page that crashes WebKit on start, memory that is never
// enough) would be loaded forever: after a few such deaths in a row the window gives up, until the
// user asks for the window again (a reload, a second launch, bringing it forward). That load is
// one more try: a page that dies at once again is given up again at once.

#include <chrono>
#include <optional>

namespace calyphon::shell {

class RevivalPolicy {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kTries = 3;                   // quick deaths in a row before giving up
  static constexpr std::chrono::seconds kQuick{10};  // a death this soon after a load is "at once"

  // The page's process died at `now`; says whether to load the page again.
  bool gave_up() const { return gave_up_; }

  // The user asked at `now` for a page given up to be loaded again; says whether it was given up.
  bool try_again(Clock::time_point now) {
    if (!gave_up_) return false;
    gave_up_ = false;
    quick_deaths_ = kTries;
    last_load_ = now;
    return true;
  }

  bool revive(Clock::time_point now) {
    if (gave_up_) return false;
    quick_deaths_ = last_load_ && now - *last_load_ < kQuick ? quick_deaths_ + 1 : 1;
    if (quick_deaths_ > kTries) {
      gave_up_ = true;
      return false;
    }
    last_load_ = now;
    return true;
  }

 private:
  std::optional<Clock::time_point> last_load_;
  int quick_deaths_ = 0;
  bool gave_up_ = false;
};

}  // namespace calyphon::shell
