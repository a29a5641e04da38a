#pragma once
// FFmpeg's error texts as std::string. av_err2str builds a compound literal, which C++ rejects,
// so the text is fetched with av_strerror instead.

#include <string>

#include "audio/decoder/ffmpeg_library.h"

extern "C" {
#include <libavutil/error.h>
}

namespace calyphon::audio {

inline std::string av_error_text(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  ffmpeg().av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace calyphon::audio
