#include "audio/decoder/decoder_source.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "audio/decoder/av_error.h"
#include "audio/decoder/container_opening.h"
#include "audio/decoder/file_reader.h"
#include "audio/decoder/track_format.h"
#include "audio/frame_count.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace calyphon::audio {

namespace {

constexpr std::uint32_t kMaxConsecutiveErrors = 50;
// Lossy decoders need a few packets before a seek target to have their overlap and bit reservoir
// right again there: four packets, and never less than a tenth of a second, plus whatever the
// codec itself asks for (Opus: 80 ms).
constexpr std::int64_t kWarmUpPackets = 4;
constexpr std::int64_t kAssumedPacketFrames = 2048;
constexpr std::uint32_t kLargestInitialRoom = 384000;
// Centuries of audio, yet small enough that a count of frames times any channel count fits.
constexpr std::int64_t kLargestFrameCount = 100'000'000'000'000;

// MP4 states the exact length of the audio in its edit list, yet FFmpeg 5.1 does not cut the
// encoder's padding at the end by it; the other containers FFmpeg trims itself or states no more.
bool length_is_exact(const AVFormatContext* format) {
  return std::string_view(format->iformat->name).starts_with("mov,");
}

}  // namespace

Result<std::unique_ptr<DecoderSource>> DecoderSource::open(const std::string& path, std::optional<double> start_time,
                                                           std::optional<double> end_time) {
  auto file = FileReader::open(path);  // loads FFmpeg first
  if (!file) return Error{file.error()};

  std::unique_ptr<DecoderSource> source(new DecoderSource());
  source->file_ = std::move(file).value();

  // FFmpeg's defaults cut the silence encoders add at either end (MP3 encoder headers, MP4 edit
  // lists, Opus pre-skip, Ogg end trims), so the tracks of an album join without a gap.
  auto format = open_container(*source->file_);
  if (!format) return Error{format.error()};
  source->format_ = format.value();

  AVStream* stream = nullptr;
  for (unsigned i = 0; i < source->format_->nb_streams; ++i) {
    AVStream* candidate = source->format_->streams[i];
    if (candidate->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && candidate->codecpar->codec_id != AV_CODEC_ID_NONE) {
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

  const AVCodec* codec = ffmpeg().avcodec_find_decoder(params->codec_id);
  if (!codec) return Error{av_error_text(AVERROR_DECODER_NOT_FOUND)};
  source->codec_ = ffmpeg().avcodec_alloc_context3(codec);
  if (!source->codec_) return Error{av_error_text(AVERROR(ENOMEM))};
  int rc = ffmpeg().avcodec_parameters_to_context(source->codec_, params);
  if (rc < 0) return Error{av_error_text(rc)};
  // Whatever we assumed for an undeclared layout or rate, the decoder works with the same.
  if (params->ch_layout.nb_channels <= 0)
    ffmpeg().av_channel_layout_default(&source->codec_->ch_layout, source->channels_);
  if (params->sample_rate <= 0) source->codec_->sample_rate = static_cast<int>(source->sample_rate_);
  source->codec_->pkt_timebase = stream->time_base;
  rc = ffmpeg().avcodec_open2(source->codec_, codec, nullptr);
  if (rc < 0) return Error{av_error_text(rc)};

  source->packet_ = ffmpeg().av_packet_alloc();
  source->frame_ = ffmpeg().av_frame_alloc();
  if (!source->packet_ || !source->frame_) return Error{av_error_text(AVERROR(ENOMEM))};

  const AVRational frame_base{1, static_cast<int>(source->sample_rate_)};
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
    source->total_frames_ =
        static_cast<std::uint64_t>(ffmpeg().av_rescale_q(stream->duration, stream->time_base, frame_base));
  } else if (source->format_->duration != AV_NOPTS_VALUE && source->format_->duration > 0) {
    // Matroska and WebM declare the length for the whole file only.
    source->total_frames_ =
        static_cast<std::uint64_t>(ffmpeg().av_rescale_q(source->format_->duration, AV_TIME_BASE_Q, frame_base));
  }
  source->start_time_ = start_time;
  source->end_time_ = end_time;
  // Room for a second of audio up front; a header claiming an absurd rate must not make us
  // reserve gigabytes, and the buffer grows to a packet's size anyway.
  source->samples_.resize(std::min(source->sample_rate_, kLargestInitialRoom));
  source->fade_total_ = static_cast<std::uint64_t>(source->sample_rate_ / 25) * source->channels_;
  if (!source->lossless_) {
    const std::int64_t packet = params->frame_size > 0 ? params->frame_size : kAssumedPacketFrames;
    source->preroll_frames_ =
        std::max<std::int64_t>(kWarmUpPackets * packet, source->sample_rate_ / 10) + std::max(0, params->seek_preroll);
  }

  const std::uint32_t rate = source->sample_rate_;
  if (start_time) source->start_frame_ = boundary_frame(rate, *start_time, kLargestFrameCount);
  if (end_time) source->end_frame_ = boundary_frame(rate, *end_time, kLargestFrameCount);
  if (length_is_exact(source->format_) && stream->duration > 0)
    source->end_frame_ =
        std::min(source->end_frame_, ffmpeg().av_rescale_q(stream->duration, stream->time_base, frame_base));
  source->end_sample_ = source->end_frame_ > source->start_frame_
                            ? static_cast<std::uint64_t>(source->end_frame_ - source->start_frame_) * source->channels_
                            : 0;

  // A failed seek leaves the reader at the file's beginning, which is where playback then starts.
  if (start_time) (void)source->seek(0.0);
  return source;
}

void DecoderSource::find_origin() {
  // Until the origin is known, the first frame's start is taken as frame 0: nothing is dropped.
  if (!refill()) read_pos_ = filled_ = 0;
  origin_known_ = true;
}

DecoderSource::~DecoderSource() {
  ffmpeg().swr_free(&converter_);
  ffmpeg().av_frame_free(&frame_);
  ffmpeg().av_packet_free(&packet_);
  ffmpeg().avcodec_free_context(&codec_);
  ffmpeg().avformat_close_input(&format_);
}

bool DecoderSource::read_own_packet() {
  for (;;) {
    ffmpeg().av_packet_unref(packet_);
    if (ffmpeg().av_read_frame(format_, packet_) < 0) return false;
    // An empty packet carries no audio, and handed to the decoder it would mean "drain and stop".
    if (packet_->stream_index == stream_index_ && packet_->size > 0) {
      if (!origin_known_ && first_packet_time_ == AV_NOPTS_VALUE)
        first_packet_time_ = packet_->pts != AV_NOPTS_VALUE ? packet_->pts : packet_->dts;
      return true;
    }
  }
}

bool DecoderSource::refill() {
  read_pos_ = 0;
  filled_ = 0;
  while (filled_ == 0) {
    if (!read_own_packet()) return false;
    int rc = ffmpeg().avcodec_send_packet(codec_, packet_);
    ffmpeg().av_packet_unref(packet_);
    while (rc >= 0) {
      rc = ffmpeg().avcodec_receive_frame(codec_, frame_);
      if (rc < 0) break;
      rc = append_frame();
      ffmpeg().av_frame_unref(frame_);
    }
    if (rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_EOF) {
      ++consecutive_errors_;
      const bool give_up = consecutive_errors_ > kMaxConsecutiveErrors;
      report({rc, consecutive_errors_, give_up});
      if (give_up) return false;
      continue;
    }
    consecutive_errors_ = 0;
  }
  return true;
}

std::int64_t DecoderSource::frame_start() const {
  const std::int64_t pts = frame_->pts != AV_NOPTS_VALUE ? frame_->pts : frame_->best_effort_timestamp;
  if (pts == AV_NOPTS_VALUE) return next_frame_;
  const AVRational time_base = format_->streams[stream_index_]->time_base;
  if (time_base.num <= 0 || time_base.den <= 0) return next_frame_;
  return ffmpeg().av_rescale_q(pts, time_base, AVRational{1, static_cast<int>(sample_rate_)}) - origin_;
}

int DecoderSource::append_frame() {
  const int frame_channels = frame_->ch_layout.nb_channels;
  const int frame_rate = frame_->sample_rate > 0 ? frame_->sample_rate : static_cast<int>(sample_rate_);
  if (frame_channels <= 0 || frame_->nb_samples <= 0) return 0;

  if (!origin_known_) {
    origin_ = frame_start();  // origin_ is still 0 here
    origin_known_ = true;
  }
  const std::int64_t first = frame_start();
  next_frame_ = first + frame_->nb_samples;
  // Warm-up after a seek: frames wholly before the target are decoded for their state only.
  const std::int64_t dropped = std::clamp<std::int64_t>(keep_from_ - first, 0, frame_->nb_samples);
  if (dropped == frame_->nb_samples) return 0;

  if (!converter_ || frame_->format != converter_format_ || frame_channels != converter_channels_ ||
      frame_rate != converter_rate_) {
    // Format conversion only: same layout and rate in and out, so nothing is remixed or resampled.
    ffmpeg().swr_free(&converter_);
    const auto in_format = static_cast<AVSampleFormat>(frame_->format);
    int rc = ffmpeg().swr_alloc_set_opts2(&converter_, &frame_->ch_layout, AV_SAMPLE_FMT_FLT, frame_rate,
                                          &frame_->ch_layout, in_format, frame_rate, 0, nullptr);
    if (rc >= 0) rc = ffmpeg().swr_init(converter_);
    if (rc < 0) {
      ffmpeg().swr_free(&converter_);
      return rc;
    }
    converter_format_ = frame_->format;
    converter_channels_ = frame_channels;
    converter_rate_ = frame_rate;
  }

  const std::size_t needed = static_cast<std::size_t>(frame_->nb_samples) * static_cast<std::size_t>(frame_channels);
  if (filled_ + needed > samples_.size()) samples_.resize(std::max(samples_.size() * 2, filled_ + needed));
  auto* out = reinterpret_cast<std::uint8_t*>(samples_.data() + filled_);
  const int converted =
      ffmpeg().swr_convert(converter_, &out, frame_->nb_samples,
                           const_cast<const std::uint8_t**>(frame_->extended_data), frame_->nb_samples);
  if (converted < 0) return converted;
  // The part of a frame before the target goes too: the samples after it move down over it.
  const auto kept_from = static_cast<std::size_t>(std::min<std::int64_t>(dropped, converted)) * frame_channels;
  const std::size_t end = static_cast<std::size_t>(converted) * static_cast<std::size_t>(frame_channels);
  float* begin = samples_.data() + filled_;
  std::copy(begin + kept_from, begin + end, begin);
  filled_ += end - kept_from;
  return 0;
}

void DecoderSource::report(const DecodeTrouble& trouble) {
  if (trouble_sink_)
    trouble_sink_->post(trouble);
  else
    log_decode_trouble(trouble);
}

std::size_t DecoderSource::read(float* out, std::size_t count) {
  // The rest of a frame begun in the previous call comes first: requests wait for the boundary.
  std::size_t done = 0;
  bool ended = false;
  if (frame_phase_ != 0) {
    const std::size_t rest = std::min<std::size_t>(count, channels_ - frame_phase_);
    done = copy_out(out, rest);
    ended = done < rest;
  }
  if (!ended && done < count) {
    if (seek_receiver_) {
      if (auto request = seek_receiver_->try_take()) [[unlikely]]
        take_seek_request(*request);
    }
    const std::size_t wanted = count - done;
    const std::size_t got = copy_out(out + done, wanted);
    done += got;
    ended = got < wanted;
  }
  // The stream has ended and is not read again: a seek sent now could never be carried out.
  if (ended && seek_receiver_) [[unlikely]]
    seek_receiver_->close();
  return done;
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
  const float ratio = std::min(static_cast<float>(fade_remaining_) / static_cast<float>(fade_total_), 1.0f);
  --fade_remaining_;
  return sample * (1.0f - ratio);
}

Status DecoderSource::seek(double seconds) {
  // Targets are counted from the first sample a decode from the beginning gives; a seek before
  // anything was decoded finds that out first.
  if (!origin_known_) find_origin();
  const AVStream* stream = format_->streams[stream_index_];
  const std::int64_t target = std::min(start_frame_ + static_cast<std::int64_t>(std::min<std::uint64_t>(
                                                          frames_at(sample_rate_, seconds), kLargestFrameCount)),
                                       kLargestFrameCount);
  const std::int64_t offset = target - start_frame_;

  if (target < end_frame_) {
    const std::int64_t from = target - preroll_frames_;
    const bool has_time_base = stream->time_base.num > 0 && stream->time_base.den > 0;
    const AVRational frame_base{1, static_cast<int>(sample_rate_)};
    int rc;
    if (has_time_base) {
      // Never before the first packet: MP4 keeps its priming packet at a negative time, which the
      // warm-up needs, while other demuxers take a time before their first packet amiss.
      const std::int64_t earliest = first_packet_time_ != AV_NOPTS_VALUE ? first_packet_time_ : 0;
      const std::int64_t time =
          std::max(ffmpeg().av_rescale_q(origin_ + from, frame_base, stream->time_base), earliest);
      rc = ffmpeg().av_seek_frame(format_, stream_index_, time, AVSEEK_FLAG_BACKWARD);
    } else {
      rc = ffmpeg().av_seek_frame(
          format_, -1, std::max<std::int64_t>(ffmpeg().av_rescale_q(origin_ + from, frame_base, AV_TIME_BASE_Q), 0),
          AVSEEK_FLAG_BACKWARD);
    }
    if (rc < 0) return Error{av_error_text(rc)};
    // The decoder starts afresh where the reader landed; what it gives before the target is
    // warm-up and is dropped by its timestamps.
    ffmpeg().avcodec_flush_buffers(codec_);
    keep_from_ = target;
    next_frame_ = from;
  }
  // At or past the end there is nothing to decode: the position says the track is over.
  read_pos_ = filled_ = 0;
  samples_out_ = static_cast<std::uint64_t>(offset) * channels_;
  frame_phase_ = 0;
  return Ok{};
}

}  // namespace calyphon::audio
