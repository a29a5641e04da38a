#pragma once
// FFmpeg's libraries, loaded when a file is first decoded, probed or resampled rather than when
// the program starts: linked in, their dozens of dependencies would be loaded and relocated before
// main, on the way to the first window. The functions the program calls are looked up once; after
// that a call costs what a call through the linker's own table costs, and takes no lock.

#include "common/result.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
}

namespace calyphon::audio {

// clang-format off
#define CALYPHON_FFMPEG_FUNCTIONS(X)                                                                         \
  X(av_channel_layout_default) X(av_channel_layout_uninit) X(av_find_best_stream) X(av_frame_alloc)         \
  X(av_frame_free) X(av_frame_unref) X(av_free) X(av_freep) X(av_log_set_level) X(av_malloc)                \
  X(av_packet_alloc) X(av_packet_free) X(av_packet_unref) X(av_read_frame) X(av_rescale_q) X(av_rescale_rnd) \
  X(av_seek_frame) X(av_strerror) X(avcodec_alloc_context3) X(avcodec_find_decoder) X(avcodec_flush_buffers) \
  X(avcodec_free_context) X(avcodec_open2) X(avcodec_parameters_to_context) X(avcodec_receive_frame)        \
  X(avcodec_send_packet) X(avformat_alloc_context) X(avformat_close_input) X(avformat_find_stream_info)      \
  X(avformat_open_input) X(avio_alloc_context) X(avio_context_free) X(swr_alloc_set_opts2) X(swr_convert)   \
  X(swr_free) X(swr_init)
// clang-format on

// One pointer per FFmpeg function the program calls, under the function's own name.
struct FfmpegLibrary {
#define CALYPHON_FFMPEG_POINTER(name) decltype(&::name) name;
  CALYPHON_FFMPEG_FUNCTIONS(CALYPHON_FFMPEG_POINTER)
#undef CALYPHON_FFMPEG_POINTER
};

// Loads the libraries on the first call that succeeds, from any thread; every later call answers
// the same table. A call that fails answers why, and the next call tries again. Whatever opens a file, a decoder or a
// converter asks this first.
Result<const FfmpegLibrary*> load_ffmpeg();

// The table, for code that runs on something opened after load_ffmpeg succeeded (a decoder,
// a converter, an open file): real-time safe, no lock.
const FfmpegLibrary& ffmpeg();

}  // namespace calyphon::audio
