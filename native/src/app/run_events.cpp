/*
 * Converts an Opened run event's URLs to paths and announces them; every other kind of event
 * returns at once.
 */
#include "app/run_events.h"

#include "app/file_announcements.h"
#include "desktop/file_urls/opened_urls.h"

namespace calyphon::app {

void handle_run_event(shell::App& app, const shell::RunEvent& event) {
  if (event.kind != shell::RunEvent::Kind::Opened) return;
  auto paths = desktop::opened_urls_to_paths(event.urls);
  // No paths, no announcement.
  if (!paths.empty()) notify_opened_files(app, std::move(paths));
}

}  // namespace calyphon::app
