#pragma once
// A new private folder below the system's temporary folder, for fixtures made at test time.

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace calyphon::testing {

// "<tmp>/<prefix>XXXXXX" made by mkdtemp; throws with the system's reason when it cannot be made,
// so a test never goes on writing its fixtures to a path that does not exist.
inline std::filesystem::path make_temp_folder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
  return pattern;
}

}  // namespace calyphon::testing
