#include "shell/page_delivery.h"

#include <algorithm>

namespace calyphon::shell {
namespace {

// The engine's reports that follow each other several times a second.
bool is_periodic_report(std::string_view event) { return event == "time-update" || event == "playback-status"; }

}  // namespace

void PageDelivery::event(std::string_view event, std::string payload, bool heard) {
  if (is_periodic_report(event)) {
    if (!heard) return;
    if (!on_screen_) {
      // A newer report of the same kind replaces the held one and moves behind the other kind,
      // so the page still sees the reports in the order the newest of each were sent.
      std::erase_if(held_, [&](const auto& held) { return held.first == event; });
      held_.emplace_back(std::string(event), std::move(payload));
      return;
    }
  }
  release_held();
  deliver_(std::string(event), payload);
}

void PageDelivery::set_on_screen(bool on_screen) {
  on_screen_ = on_screen;
  if (on_screen_) release_held();
}

void PageDelivery::release_held() {
  for (auto& [event, payload] : std::exchange(held_, {})) deliver_(event, payload);
}

}  // namespace calyphon::shell
