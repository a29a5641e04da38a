#pragma once
// Who the program is. The bundle identifier is one constant shared by the manifest, the
// default-player associations and focus switching.

#include <string_view>

#include "shell/context.h"

namespace calyphon::manifest {

inline constexpr std::string_view kProductName = "CALYPHON";
// The project's version, as the build states it once (CMakeLists.txt at the top).
inline constexpr std::string_view kVersion = CALYPHON_PROJECT_VERSION;
inline constexpr std::string_view kBundleIdentifier = "com.quillmoor.calyphon";
inline constexpr std::string_view kPackageName = "calyphon";
inline constexpr std::string_view kPackageDescription = "A High-Performance Music Player";
inline constexpr std::string_view kPackageAuthors = "Dornwick";

shell::Identity identity();

}  // namespace calyphon::manifest
