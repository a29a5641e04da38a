#pragma once
// "os": facts about the operating system. Every command takes no arguments.
//   os_type -> "linux"          platform -> "linux"       family -> "unix"
//   arch -> "x86_64", "aarch64", ... (the kernel's machine name, "x86" for the i*86 family)
//   version -> the kernel release, e.g. "6.1.0-18-amd64"
//   locale -> a BCP 47 tag such as "en-US", or null when the environment names none
//   exe_extension -> ""

#include <optional>
#include <string>

#include "services/command_service.h"

namespace calyphon::services {

class OsService : public CommandService {
 public:
  OsService();
};

// "en_US.UTF-8" -> "en-US"; "C", "POSIX" and empty -> none.
std::optional<std::string> locale_tag(const std::string& posix_locale);

}  // namespace calyphon::services
