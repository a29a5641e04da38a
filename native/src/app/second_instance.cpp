#include "app/second_instance.h"

#include "desktop/focus/bring_forward.h"

namespace calyphon::app {

void handle_second_instance(shell::App& app, const std::vector<std::string>& args,
                            const std::string& /*working_folder*/, AnnouncementTiming timing,
                            AnnouncementOrder& order) {
  // Forward first: a main window whose page was given up after dying again and again loads it
  // once more when asked for, and the files wait below for that page to listen.
  desktop::bring_program_forward(app);
  if (args.size() > 1) {
    announce_files(app, std::vector<std::string>(args.begin() + 1, args.end()), timing, order, order.next_generation());
  }
}

}  // namespace calyphon::app
