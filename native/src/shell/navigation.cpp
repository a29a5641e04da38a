/*
 * Decides each navigation by its URI alone, with the program's own pages checked first.
 */
#include "shell/navigation.h"

#include <array>

#include "shell/bridge_message.h"

namespace calyphon::shell {

Navigation judge_navigation(std::string_view uri, bool user_gesture) {
  if (is_own_page(uri)) return Navigation::Load;
  static constexpr std::array<std::string_view, 4> kOutside{"http://", "https://", "mailto:", "tel:"};
  // Without a gesture, even web links are refused.
  if (user_gesture)
    for (auto prefix : kOutside)
      if (uri.starts_with(prefix)) return Navigation::OpenOutside;
  return Navigation::Refuse;
}

}  // namespace calyphon::shell
