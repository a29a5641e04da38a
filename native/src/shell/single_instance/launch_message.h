#pragma once
// What a second launch hands to the running instance: its arguments and its working folder, as
// one bounded message on the instance socket.
//
//   "CALYPHON-LAUNCH-1" NUL working-folder NUL arg0 NUL arg1 NUL ...
//
// Process arguments and paths cannot hold NUL, so NUL-terminated texts need no escaping.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calyphon::shell::single_instance {

struct Launch {
  std::vector<std::string> args;  // the whole argument list, program path first
  std::string working_folder;
  bool operator==(const Launch&) const = default;
};

// Above the kernel's limit for a command line with its environment, so no real launch is cut.
inline constexpr std::size_t kMaxLaunchMessage = 4u << 20;

// None when the message would be longer than kMaxLaunchMessage or a text holds a NUL.
std::optional<std::string> encode_launch(const Launch& launch);
// None for anything that is not a whole message of this form.
std::optional<Launch> decode_launch(std::string_view message);

}  // namespace calyphon::shell::single_instance
