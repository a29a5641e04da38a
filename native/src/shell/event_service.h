#pragma once
// "plugin:event|listen", "unlisten", "emit" and "emit_to": the page's side of the event channel.
//   listen   {event}                  the calling window's page now listens to `event`
//   unlisten {event}                  ... no longer does
//   emit     {event, payload}         delivers to every window, the sender included
//   emit_to  {target, event, payload} delivers to the window labelled `target`, if it exists
// Each answers null.

#include "shell/event_listeners.h"
#include "shell/service.h"

namespace calyphon::shell {

class EventService : public Service {
 public:
  explicit EventService(EventListeners& listeners) : listeners_(listeners) {}
  std::string_view name() const override { return "event"; }
  void handle(App& app, std::string_view command, Request request) override;

 private:
  EventListeners& listeners_;
};

}  // namespace calyphon::shell
