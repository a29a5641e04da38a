#include "metadata/probed_duration.h"

#include <algorithm>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
}

#include "audio/decoder/container_opening.h"
#include "audio/decoder/ffmpeg_library.h"
#include "audio/decoder/file_reader.h"
#include "files/regular_file.h"

namespace calyphon::metadata {
namespace {

using audio::ffmpeg;

struct FormatCloser {
  void operator()(AVFormatContext* format) const { ffmpeg().avformat_close_input(&format); }
};

// The end of the last packet of `stream`, in seconds. A chained Ogg file's next link starts its
// clock again; its length is added to the links before it.
std::optional<double> counted_length(AVFormatContext& format, const AVStream& stream) {
  std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(ffmpeg().av_packet_alloc(),
                                                        [](AVPacket* p) { ffmpeg().av_packet_free(&p); });
  if (!packet) return std::nullopt;
  // A step back of more than a second is a new link, not a reordered or priming packet.
  const auto second = static_cast<std::int64_t>(1 / av_q2d(stream.time_base));
  std::int64_t start = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
  std::int64_t end = AV_NOPTS_VALUE, links = 0, summed = 0;
  while (ffmpeg().av_read_frame(&format, packet.get()) >= 0) {
    if (packet->stream_index == stream.index) {
      summed += packet->duration;
      if (packet->pts != AV_NOPTS_VALUE) {
        if (end != AV_NOPTS_VALUE && packet->pts + second < end) {
          links += end - start;
          start = packet->pts;
          end = AV_NOPTS_VALUE;
        }
        if (links > 0) start = std::min(start, packet->pts);
        end = std::max(end, packet->pts + packet->duration);
      }
    }
    ffmpeg().av_packet_unref(packet.get());
  }
  const std::int64_t ticks = end == AV_NOPTS_VALUE ? summed : links + end - start;
  if (ticks <= 0) return std::nullopt;
  return static_cast<double>(ticks) * av_q2d(stream.time_base);
}

}  // namespace

std::optional<double> probed_duration_seconds(const std::string& path, bool count_packets) {
  // The file layer's check first: the decoder's reader opens any path, and a FIFO would block.
  if (!files::check_regular_file(path)) return std::nullopt;
  auto file = audio::FileReader::open(path);  // loads FFmpeg first
  if (!file) return std::nullopt;
  // Opened as the decoder that will play it opens it.
  auto opened = audio::open_container(*file.value());
  if (!opened) return std::nullopt;
  std::unique_ptr<AVFormatContext, FormatCloser> format(opened.value());
  const int index = ffmpeg().av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (index < 0) return std::nullopt;
  const AVStream& stream = *format->streams[index];
  if (!count_packets && format->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE) {
    if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0)
      return static_cast<double>(stream.duration) * av_q2d(stream.time_base);
    if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
      return static_cast<double>(format->duration) / AV_TIME_BASE;
  }
  // The packets the probe read stay buffered, so reading starts again at the first one.
  return counted_length(*format, stream);
}

}  // namespace calyphon::metadata
