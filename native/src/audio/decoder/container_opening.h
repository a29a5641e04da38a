#pragma once
// Opening a file's container, bounded. FFmpeg's probe of some containers walks whatever follows
// a short chunk (a WAV whose data chunk is followed by gigabytes of zeros takes minutes), and
// every command that opens a file would wait behind it: the opening may read only so much for
// the stream analysis and work on it only so long, and a file it cannot open in time is refused.

#include <chrono>

#include "audio/decoder/file_reader.h"
#include "common/result.h"

struct AVFormatContext;

namespace calyphon::audio {

inline constexpr std::chrono::milliseconds kOpeningTime{1000};
inline constexpr const char* kOpeningTooLong = "The file took too long to open";

// The container in `file`, recognised by its bytes alone, its streams analysed; the caller closes
// it with avformat_close_input. `file` must outlive it.
Result<AVFormatContext*> open_container(FileReader& file);

}  // namespace calyphon::audio
