#pragma once
// The program's identity, one constant each, shared by every part that names the program.

namespace calyphon {

inline constexpr const char* kBundleIdentifier = "com.quillmoor.calyphon";

}  // namespace calyphon
