#pragma once
// The library's commands open only regular files. A FIFO would block the command (and the window
// waiting on it) until a writer comes, and a device such as /dev/zero never ends; both are
// refused at once. Whole-file reads are also bounded, so a huge file is refused rather than read
// until memory runs out.

#include <cstdint>
#include <limits>
#include <string>

#include "common/result.h"
#include "files/descriptor.h"

namespace calyphon::files {

inline constexpr std::uint64_t kMiB = 1024 * 1024;
// What a text or playlist read and an image read may hold at most.
inline constexpr std::uint64_t kTextFileLimit = 64 * kMiB;
inline constexpr std::uint64_t kImageFileLimit = 256 * kMiB;
inline constexpr std::uint64_t kNoLimit = std::numeric_limits<std::uint64_t>::max();

inline constexpr const char* kNotRegularFile = "Not a regular file";

// Whether the error is the system running out of descriptors or memory: no fact about the file.
bool is_resource_exhaustion(int code);

// The file opened for reading, refused with kNotRegularFile unless it is a regular file (links
// followed). Opening does not block on a FIFO; the kind is checked on the open descriptor.
// `errno_out`, when given, receives the errno of a failed open.
Result<Descriptor> open_regular_file(const std::string& path, int* errno_out = nullptr);
// The same check for callers that hand the path to a library that opens it by name: refused when
// the path names anything but a regular file. A path that does not exist passes, for the opener
// to report as it always has.
Status check_regular_file(const std::string& path);
// The whole file, refused when it is no regular file or holds more than `limit` bytes.
Result<std::string> read_regular_file(const std::string& path, std::uint64_t limit);

}  // namespace calyphon::files
