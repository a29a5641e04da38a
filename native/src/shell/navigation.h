#pragma once
// What a window does with a navigation: only the program's own pages load in it; links the user
// follows to the web, mail or phone go to the system's handler; everything else is refused.

#include <string_view>

namespace calyphon::shell {

enum class Navigation { Load, OpenOutside, Refuse };

Navigation judge_navigation(std::string_view uri, bool user_gesture);

}  // namespace calyphon::shell
