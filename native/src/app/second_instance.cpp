#include "app/second_instance.h"

#include "desktop/focus/bring_forward.h"

namespace calyphon::app {

void handle_second_instance(shell::App& app, const std::vector<std::string>& args,
                            const std::string& /*working_folder*/, AnnouncementTiming timing,
                            AnnouncementOrder& order) {
  if (args.size() > 1) {
    announce_files(app, std::vector<std::string>(args.begin() + 1, args.end()), timing, order, order.next_generation());
  }
  desktop::bring_program_forward(app);
}

}  // namespace calyphon::app
