#include "audio/decoder/decoder_source.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "audio/decoder/av_error.h"
#include "audio/decoder/file_reader.h"
#include "audio/decoder/track_format.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

namespace calyphon::audio {

namespace {

constexpr std::uint32_t kMaxConsecutiveErrors = 50;
// Lossy decoders need a few packets after a jump before their overlap state is right again.
constexpr std::uint32_t kPacketsSkippedAfterSeek = 4;
// Keeps every seconds-to-count conversion far from the edge of 64-bit integers.
constexpr double kLargestCount = 4.0e18;
constexpr std::uint32_t kLargestInitialRoom = 384000;
// Centuries of audio, yet small enough that a count of frames times any channel count fits.
constexpr double kLargestFrameCount = 1.0e14;

// FFmpeg's own log lines would interleave with ours on standard error, and its default logger
// takes a lock, which the render thread must not. Below the quiet level it returns before locking.
void silence_ffmpeg_log() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

std::uint64_t clamped_count(double value) {
  if (!(value > 0)) return 0;
  return static_cast<std::uint64_t>(std::min(value, kLargestCount));
}

}  // namespace

Result<std::unique_ptr<DecoderSource>> DecoderSource::open(const std::string& path,
                                                           std::optional<double> start_time,
                                                           std::optional<double> end_time) {
  silence_ffmpeg_log();
  auto file = FileReader::open(path);
  if (!file) return Error{file.error()};

  std::unique_ptr<DecoderSource> source(new DecoderSource());
  source->file_ = std::move(file).value();

  source->format_ = avformat_alloc_context();
  if (!source->format_) return Error{av_error_text(AVERROR(ENOMEM))};
  source->format_->pb = source->file_->io();
  // The silence encoders put at either end of a stream is played as decoded: MP4 edit lists
  // would otherwise cut the priming samples away.
  AVDictionary* format_options = nullptr;
  av_dict_set(&format_options, "ignore_editlist", "1", 0);
  // An empty name and no forced format: the container is recognised by its bytes alone.
  int rc = avformat_open_input(&source->format_, "", nullptr, &format_options);
  av_dict_free(&format_options);
  if (rc < 0) return Error{av_error_text(rc)};  // avformat_open_input freed the context
  rc = avformat_find_stream_info(source->format_, nullptr);
  if (rc < 0) return Error{av_error_text(rc)};

  AVStream* stream = nullptr;
  for (unsigned i = 0; i < source->format_->nb_streams; ++i) {
    AVStream* candidate = source->format_->streams[i];
    if (candidate->codecpar->codec_type == AVMEDIA_TYPE_AUDIO &&
        candidate->codecpar->codec_id != AV_CODEC_ID_NONE) {
      stream = candidate;
      break;
    }
  }
  if (!stream) return Error{"No supported audio track found"};
  source->stream_index_ = stream->index;
  // Only our track is demuxed; the others are dropped inside FFmpeg.
  for (unsigned i = 0; i < source->format_->nb_streams; ++i)
    if (static_cast<int>(i) != stream->index) source->format_->streams[i]->discard = AVDISCARD_ALL;

  const AVCodecParameters* params = stream->codecpar;
  source->sample_rate_ = sample_rate_or_default(params->sample_rate);
  source->channels_ = channels_or_default(params->ch_layout.nb_channels);
  source->lossless_ = is_lossless(params->codec_id);

  const AVCodec* codec = avcodec_find_decoder(params->codec_id);
  if (!codec) return Error{av_error_text(AVERROR_DECODER_NOT_FOUND)};
  source->codec_ = avcodec_alloc_context3(codec);
  if (!source->codec_) return Error{av_error_text(AVERROR(ENOMEM))};
  rc = avcodec_parameters_to_context(source->codec_, params);
  if (rc < 0) return Error{av_error_text(rc)};
  // Whatever we assumed for an undeclared layout or rate, the decoder works with the same.
  if (params->ch_layout.nb_channels <= 0)
    av_channel_layout_default(&source->codec_->ch_layout, source->channels_);
  if (params->sample_rate <= 0) source->codec_->sample_rate = static_cast<int>(source->sample_rate_);
  source->codec_->pkt_timebase = stream->time_base;
  // Keep the encoder delay and padding that the demuxer marks for skipping: no gapless trim.
  source->codec_->flags2 |= AV_CODEC_FLAG2_SKIP_MANUAL;
  rc = avcodec_open2(source->codec_, codec, nullptr);
  if (rc < 0) return Error{av_error_text(rc)};

  source->packet_ = av_packet_alloc();
  source->frame_ = av_frame_alloc();
  if (!source->packet_ || !source->frame_) return Error{av_error_text(AVERROR(ENOMEM))};

  const AVRational frame_base{1, static_cast<int>(source->sample_rate_)};
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
    source->total_frames_ =
        static_cast<std::uint64_t>(av_rescale_q(stream->duration, stream->time_base, frame_base));
  } else if (source->format_->duration != AV_NOPTS_VALUE && source->format_->duration > 0) {
    // Matroska and WebM declare the length for the whole file only.
    source->total_frames_ =
        static_cast<std::uint64_t>(av_rescale_q(source->format_->duration, AV_TIME_BASE_Q, frame_base));
  }
  source->start_time_ = start_time;
  source->end_time_ = end_time;
  // Room for a second of audio up front; a header claiming an absurd rate must not make us
  // reserve gigabytes, and the buffer grows to a packet's size anyway.
  source->samples_.resize(std::min(source->sample_rate_, kLargestInitialRoom));
  source->fade_total_ = static_cast<std::uint64_t>(source->sample_rate_ / 25) * source->channels_;
  source->end_sample_ = source->first_sample_past_end();

  // A failed seek leaves the reader at the file's beginning, which is where playback then starts.
  if (start_time) (void)source->seek(0.0);
  return source;
}

DecoderSource::~DecoderSource() {
  swr_free(&converter_);
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  avcodec_free_context(&codec_);
  avformat_close_input(&format_);
}

std::uint64_t DecoderSource::first_sample_past_end() const {
  if (!end_time_) return std::numeric_limits<std::uint64_t>::max();
  const double start = start_time_.value_or(0.0);
  const double per_second = static_cast<double>(channels_) * static_cast<double>(sample_rate_);
  auto reached = [&](std::uint64_t count) {
    return start + static_cast<double>(count) / per_second >= *end_time_;
  };
  const double estimate = std::ceil((*end_time_ - start) * per_second);
  if (std::isnan(estimate)) return std::numeric_limits<std::uint64_t>::max();
  std::uint64_t count = clamped_count(estimate);
  // The estimate is off by rounding at most: settle on the exact first count that reaches the end.
  while (count > 0 && reached(count - 1)) --count;
  while (!reached(count)) {
    if (count >= static_cast<std::uint64_t>(kLargestCount)) return std::numeric_limits<std::uint64_t>::max();
    ++count;
  }
  return count;
}

bool DecoderSource::read_own_packet() {
  for (;;) {
    av_packet_unref(packet_);
    if (av_read_frame(format_, packet_) < 0) return false;
    // An empty packet carries no audio, and handed to the decoder it would mean "drain and stop".
    if (packet_->stream_index == stream_index_ && packet_->size > 0) return true;
  }
}

bool DecoderSource::refill() {
  read_pos_ = 0;
  filled_ = 0;
  while (filled_ == 0) {
    if (packet_pending_) {
      packet_pending_ = false;
    } else if (!read_own_packet()) {
      return false;
    }
    int rc = avcodec_send_packet(codec_, packet_);
    av_packet_unref(packet_);
    const bool discard = rc >= 0 && skip_packets_ > 0;
    while (rc >= 0) {
      rc = avcodec_receive_frame(codec_, frame_);
      if (rc < 0) break;
      if (!discard) rc = append_frame();
      av_frame_unref(frame_);
    }
    if (rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_EOF) {
      report_decode_error(rc);
      if (consecutive_errors_ > kMaxConsecutiveErrors) {
        std::fputs("[Calyphon] Too many consecutive decode errors, stopping.\n", stderr);
        return false;
      }
      continue;
    }
    consecutive_errors_ = 0;
    if (discard) {
      --skip_packets_;
      filled_ = 0;
    }
  }
  return true;
}

int DecoderSource::append_frame() {
  const int frame_channels = frame_->ch_layout.nb_channels;
  const int frame_rate = frame_->sample_rate > 0 ? frame_->sample_rate : static_cast<int>(sample_rate_);
  if (frame_channels <= 0 || frame_->nb_samples <= 0) return 0;

  if (!converter_ || frame_->format != converter_format_ || frame_channels != converter_channels_ ||
      frame_rate != converter_rate_) {
    // Format conversion only: same layout and rate in and out, so nothing is remixed or resampled.
    swr_free(&converter_);
    const auto in_format = static_cast<AVSampleFormat>(frame_->format);
    int rc = swr_alloc_set_opts2(&converter_, &frame_->ch_layout, AV_SAMPLE_FMT_FLT, frame_rate,
                                 &frame_->ch_layout, in_format, frame_rate, 0, nullptr);
    if (rc >= 0) rc = swr_init(converter_);
    if (rc < 0) {
      swr_free(&converter_);
      return rc;
    }
    converter_format_ = frame_->format;
    converter_channels_ = frame_channels;
    converter_rate_ = frame_rate;
  }

  const std::size_t needed = static_cast<std::size_t>(frame_->nb_samples) * static_cast<std::size_t>(frame_channels);
  if (filled_ + needed > samples_.size()) samples_.resize(std::max(samples_.size() * 2, filled_ + needed));
  auto* out = reinterpret_cast<std::uint8_t*>(samples_.data() + filled_);
  const int converted = swr_convert(converter_, &out, frame_->nb_samples,
                                    const_cast<const std::uint8_t**>(frame_->extended_data), frame_->nb_samples);
  if (converted < 0) return converted;
  filled_ += static_cast<std::size_t>(converted) * static_cast<std::size_t>(frame_channels);
  return 0;
}

void DecoderSource::report_decode_error(int code) {
  ++consecutive_errors_;
  std::fprintf(stderr, "[Calyphon] Decode error (%ux): %s\n", consecutive_errors_, av_error_text(code).c_str());
}

std::size_t DecoderSource::read(float* out, std::size_t count) {
  // The rest of a frame begun in the previous call comes first: requests wait for the boundary.
  std::size_t done = 0;
  if (frame_phase_ != 0) {
    const std::size_t rest = std::min<std::size_t>(count, channels_ - frame_phase_);
    done = copy_out(out, rest);
    if (done < rest) return done;
  }
  if (done < count && seek_receiver_) {
    if (auto request = seek_receiver_->try_take()) [[unlikely]]
      take_seek_request(*request);
  }
  return done + copy_out(out + done, count - done);
}

std::size_t DecoderSource::copy_out(float* out, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    if (samples_out_ >= end_sample_) break;
    if (read_pos_ == filled_ && !refill()) break;
    // One run: as far as the block, the buffered samples and the end time all allow.
    std::size_t run = std::min(count - done, filled_ - read_pos_);
    run = static_cast<std::size_t>(std::min<std::uint64_t>(run, end_sample_ - samples_out_));
    const float* from = samples_.data() + read_pos_;
    if (fade_remaining_ > 0) [[unlikely]] {
      run = static_cast<std::size_t>(std::min<std::uint64_t>(run, fade_remaining_));
      for (std::size_t i = 0; i < run; ++i) out[done + i] = faded(from[i]);
    } else {
      std::copy(from, from + run, out + done);
    }
    read_pos_ += run;
    samples_out_ += run;
    frame_phase_ = static_cast<std::uint16_t>((frame_phase_ + run) % channels_);
    done += run;
  }
  return done;
}

void DecoderSource::take_seek_request(double seconds) {
  // The channel keeps only the latest request sent, so the one take in `read` drained it and the
  // last value won. A failed seek still empties the queue and fades in from where the reader is.
  read_pos_ = filled_ = 0;
  (void)seek(seconds);
  fade_remaining_ = fade_total_;
}

float DecoderSource::faded(float sample) {
  const float ratio =
      std::min(static_cast<float>(fade_remaining_) / static_cast<float>(fade_total_), 1.0f);
  --fade_remaining_;
  return sample * (1.0f - ratio);
}

Status DecoderSource::seek(double seconds) {
  const AVStream* stream = format_->streams[stream_index_];
  double target = seconds + start_time_.value_or(0.0);
  if (!(target > 0)) target = 0;  // negative targets and NaN both mean the beginning

  const bool has_time_base = stream->time_base.num > 0 && stream->time_base.den > 0;
  const AVRational time_base = has_time_base ? stream->time_base : AVRational{1, AV_TIME_BASE};
  const auto timestamp = static_cast<std::int64_t>(clamped_count(target / av_q2d(time_base)));
  const int rc = av_seek_frame(format_, has_time_base ? stream_index_ : -1, timestamp, AVSEEK_FLAG_BACKWARD);
  if (rc < 0) return Error{av_error_text(rc)};

  read_pos_ = filled_ = 0;
  if (!lossless_ && (seconds > 0 || samples_out_ > 0)) skip_packets_ = kPacketsSkippedAfterSeek;

  // FFmpeg does not say where it landed; the first packet of our track after the jump does.
  double position = target;
  packet_pending_ = read_own_packet();
  if (packet_pending_ && has_time_base) {
    const std::int64_t landed = packet_->pts != AV_NOPTS_VALUE ? packet_->pts : packet_->dts;
    if (landed != AV_NOPTS_VALUE) position = static_cast<double>(landed) * av_q2d(time_base);
  }
  if (start_time_) position -= *start_time_;

  samples_out_ = channels_ * clamped_count(std::min(static_cast<double>(sample_rate_) * position, kLargestFrameCount));
  frame_phase_ = 0;
  return Ok{};
}

}  // namespace calyphon::audio
