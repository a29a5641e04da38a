#pragma once
// The innermost stage of a playback chain: one audio file (or the stretch of it between a start
// and an end time) as interleaved 32-bit float samples, one at a time.
//
// `open` and a seek before the chain is queued run on a command's thread; after that the source
// belongs to the render thread. `read` runs there: no lock, no allocation once the sample buffer
// has grown to a packet's size, no I/O but the decoder's own reads, no event sends, and no
// writing: a source in a chain hands its complaints about damaged packets to its trouble sink.
// Seeks while playing arrive through the seek channel, which `read` drains at a frame boundary.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/decoder/decode_trouble.h"
#include "audio/seek_channel.h"
#include "common/result.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;
struct SwrContext;

namespace calyphon::audio {

class FileReader;

class DecoderSource {
 public:
  // Opens `path` read-only, recognises the container by its content alone and picks the first
  // audio track with a known codec. With a start time the reader is moved there first.
  static Result<std::unique_ptr<DecoderSource>> open(const std::string& path, std::optional<double> start_time,
                                                     std::optional<double> end_time);
  ~DecoderSource();
  DecoderSource(const DecoderSource&) = delete;
  DecoderSource& operator=(const DecoderSource&) = delete;

  // Writes up to `count` interleaved samples to `out`; fewer means the stream has ended. Pending
  // seek requests are taken at the first frame boundary of the call, where a sample-by-sample
  // pull would have taken a request that arrived before the call; the block itself is copied in
  // runs that stop wherever the end time, the fade or an empty buffer has a say.
  std::size_t read(float* out, std::size_t count);

  // The next interleaved sample, or nothing at the end of the stream.
  std::optional<float> next() {
    float sample;
    if (read(&sample, 1) == 0) return std::nullopt;
    return sample;
  }

  // Moves to `seconds` from the track's start, to the sample: the reader goes to a point at or
  // before the target (lossy codecs a little earlier still, so that their decoder has warmed up
  // by then), and what is decoded before the target is thrown away. The position becomes the
  // target. At or past the end nothing more is played.
  Status seek(double seconds);

  std::uint32_t sample_rate() const { return sample_rate_; }
  std::uint16_t channels() const { return channels_; }
  // Frames in the track as the container reports them; nothing when it does not know.
  std::optional<std::uint64_t> total_frames() const { return total_frames_; }
  std::optional<double> start_time() const { return start_time_; }
  std::optional<double> end_time() const { return end_time_; }
  void set_seek_receiver(SeekChannel::Receiver receiver) { seek_receiver_.emplace(std::move(receiver)); }
  // From now on the source's complaints go to `sink` instead of being written at once.
  void report_trouble_to(std::shared_ptr<DecodeTroubleSink> sink) { trouble_sink_ = std::move(sink); }

 private:
  DecoderSource() = default;

  // Decodes packets until there are samples to hand out; false at the end of the stream.
  bool refill();
  // Decodes until the first frame comes out, which fixes where the track's first sample lies in
  // the stream's timestamps.
  void find_origin();
  // Reads the next packet of our track into `packet_`; false at the end or on a read failure.
  bool read_own_packet();
  // Appends the decoded frame's samples from the target of the last seek on, converted to
  // interleaved floats; an FFmpeg error code when the conversion fails, else 0.
  int append_frame();
  // Where the decoded frame begins, in frames from the track's first sample.
  std::int64_t frame_start() const;
  void report(const DecodeTrouble& trouble);
  void take_seek_request(double seconds);
  // Copies up to `count` samples without looking at the seek channel; fewer at the end.
  std::size_t copy_out(float* out, std::size_t count);
  float faded(float sample);

  std::unique_ptr<FileReader> file_;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  SwrContext* converter_ = nullptr;
  // The frame layout the converter was set up for.
  int converter_format_ = -1;
  int converter_channels_ = 0;
  int converter_rate_ = 0;

  std::optional<std::uint64_t> total_frames_;
  std::optional<double> start_time_;
  std::optional<double> end_time_;
  std::optional<SeekChannel::Receiver> seek_receiver_;
  std::shared_ptr<DecodeTroubleSink> trouble_sink_;

  // Decoded samples not handed out yet: samples_[read_pos_, filled_). Only refilled once empty,
  // so a flat buffer that keeps its size serves as the queue.
  std::vector<float> samples_;
  std::size_t read_pos_ = 0;
  std::size_t filled_ = 0;
  // Timestamp, in frames, of the first sample a decode from the beginning gives.
  std::int64_t origin_ = 0;
  bool origin_known_ = false;
  // Timestamp of the track's first packet, in the stream's time base; none when it has none.
  std::int64_t first_packet_time_ = std::numeric_limits<std::int64_t>::min();
  // Frames, counted from the file's first sample: where the track starts (its start time), the
  // first frame past its end (end time or the container's own length), the first frame the last
  // seek asked for (decoded frames before it are warm-up and are dropped), and where the next
  // decoded frame begins when it carries no timestamp.
  std::int64_t start_frame_ = 0;
  std::int64_t end_frame_ = std::numeric_limits<std::int64_t>::max();
  std::int64_t keep_from_ = 0;
  std::int64_t next_frame_ = 0;
  // Frames decoded and dropped before a lossy seek target, so that the decoder is settled there.
  std::int64_t preroll_frames_ = 0;

  std::uint64_t fade_remaining_ = 0;
  std::uint64_t fade_total_ = 0;
  std::uint64_t samples_out_ = 0;
  // samples_out_ at which the end is reached.
  std::uint64_t end_sample_ = std::numeric_limits<std::uint64_t>::max();
  int stream_index_ = -1;
  std::uint32_t sample_rate_ = 0;
  std::uint32_t consecutive_errors_ = 0;
  std::uint16_t channels_ = 0;
  // samples_out_ modulo channels_: zero at a frame boundary.
  std::uint16_t frame_phase_ = 0;
  bool lossless_ = false;
};

}  // namespace calyphon::audio
