#include "audio/decoder/container_opening.h"

#include "audio/decoder/av_error.h"
#include "audio/decoder/ffmpeg_library.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace calyphon::audio {
namespace {

// Enough for every audio container's stream analysis; FFmpeg's defaults are 5 MB and 5 s.
constexpr std::int64_t kProbeBytes = 1 << 20;
constexpr std::int64_t kAnalyzeMicroseconds = 1'000'000;

int past_deadline(void* file) { return static_cast<FileReader*>(file)->out_of_time() ? 1 : 0; }

}  // namespace

Result<AVFormatContext*> open_container(FileReader& file) {
  AVFormatContext* format = ffmpeg().avformat_alloc_context();
  if (!format) return Error{av_error_text(AVERROR(ENOMEM))};
  format->pb = file.io();
  format->probesize = kProbeBytes;
  format->max_analyze_duration = kAnalyzeMicroseconds;
  // The reader refuses to read on past the deadline; the callback ends the loops in between.
  format->interrupt_callback = {&past_deadline, &file};
  file.limit_work(kOpeningTime);
  // An empty name and no forced format: the container is recognised by its bytes alone.
  int rc = ffmpeg().avformat_open_input(&format, "", nullptr, nullptr);  // frees the context on failure
  if (rc >= 0 && !file.out_of_time()) rc = ffmpeg().avformat_find_stream_info(format, nullptr);
  const bool late = file.out_of_time();
  file.lift_limit();
  if (rc >= 0 && !late) {
    format->interrupt_callback = {nullptr, nullptr};
    return format;
  }
  if (format) ffmpeg().avformat_close_input(&format);
  return Error{late ? kOpeningTooLong : av_error_text(rc)};
}

}  // namespace calyphon::audio
