/*
 * Logs one decode failure as a warning with its repeat count and FFmpeg's text, and adds an error
 * line once decoding was given up.
 */
#include "audio/decoder/decode_trouble.h"

#include "audio/decoder/av_error.h"
#include "common/log.h"

namespace calyphon::audio {

void log_decode_trouble(const DecodeTrouble& trouble) {
  log_line(LogModule::audio, LogLevel::warning, "Decode error (%ux): %s", trouble.consecutive,
           av_error_text(trouble.code).c_str());
  if (trouble.gave_up) log_line(LogModule::audio, LogLevel::error, "Too many consecutive decode errors, stopping.");
}

}  // namespace calyphon::audio
