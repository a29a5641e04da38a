#include "app/second_instance.h"

#include "desktop/focus/bring_forward.h"

namespace calyphon::app {

void handle_second_instance(shell::App& app, const std::vector<std::string>& args,
                            const std::string& /*working_folder*/) {
  if (args.size() > 1) app.emit("file-opened", Json(std::vector<std::string>(args.begin() + 1, args.end())));
  if (auto main = app.window("main")) desktop::bring_forward(*main);
}

}  // namespace calyphon::app
