#include "audio/output/voice.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "audio/decoder/av_error.h"
#include "audio/soft_clip.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace calyphon::audio {
Voice::Voice(std::unique_ptr<SampleSource> source, DeviceFormat device) : source_(std::move(source)), device_(device) {}

Voice::~Voice() {
  // A voice in the device's own format never loaded FFmpeg, and must not load it on its way out.
  if (converter_ != nullptr) ffmpeg().swr_free(&converter_);
}

Result<std::unique_ptr<Voice>> Voice::create(std::unique_ptr<SampleSource> source, DeviceFormat device,
                                             std::size_t block_frames) {
  const DeviceFormat format{source->sample_rate(), source->channels()};
  if (format.sample_rate == 0 || format.channels == 0)
    return Error{"cannot play a source with " + std::to_string(format.channels) + " channels at " +
                 std::to_string(format.sample_rate) + " Hz"};
  std::unique_ptr<Voice> voice(new Voice(std::move(source), device));
  if (format == device) return voice;
  if (auto library = load_ffmpeg(); !library) return Error{library.error()};

  AVChannelLayout in_layout{}, out_layout{};
  ffmpeg().av_channel_layout_default(&in_layout, format.channels);
  ffmpeg().av_channel_layout_default(&out_layout, device.channels);
  int rc = ffmpeg().swr_alloc_set_opts2(&voice->converter_, &out_layout, AV_SAMPLE_FMT_FLT,
                                        static_cast<int>(device.sample_rate), &in_layout, AV_SAMPLE_FMT_FLT,
                                        static_cast<int>(format.sample_rate), 0, nullptr);
  ffmpeg().av_channel_layout_uninit(&in_layout);
  ffmpeg().av_channel_layout_uninit(&out_layout);
  if (rc >= 0) rc = ffmpeg().swr_init(voice->converter_);
  if (rc < 0) return Error{av_error_text(rc)};

  // One input block yields about one render call's worth of output, so the converter never
  // holds more than a block of pending input and its buffers stop growing after the first one.
  voice->input_block_frames_ =
      static_cast<std::size_t>(ffmpeg().av_rescale_rnd(static_cast<std::int64_t>(block_frames), format.sample_rate,
                                                       device.sample_rate, AV_ROUND_UP)) +
      1;
  voice->input_.resize(voice->input_block_frames_ * format.channels);
  return voice;
}

std::size_t Voice::render(float* out, std::size_t frames) {
  return converter_ ? render_converted(out, frames) : render_direct(out, frames);
}

std::size_t Voice::render_direct(float* out, std::size_t frames) {
  const std::size_t wanted = frames * device_.channels;
  const std::size_t got = source_->read(out, wanted);
  if (got == wanted) return frames;
  // The next source starts on a frame boundary, so a partial last frame is completed with silence.
  const std::size_t whole = (got + device_.channels - 1) / device_.channels;
  std::fill(out + got, out + whole * device_.channels, 0.0f);
  return whole;
}

std::size_t Voice::read_input_block() {
  const std::size_t channels = source_->channels();
  const std::size_t wanted = input_block_frames_ * channels;
  const std::size_t got = source_->read(input_.data(), wanted);
  if (got < wanted) input_ended_ = true;
  const std::size_t whole = (got + channels - 1) / channels;
  std::fill(input_.begin() + static_cast<std::ptrdiff_t>(got),
            input_.begin() + static_cast<std::ptrdiff_t>(whole * channels), 0.0f);
  return whole;
}

std::size_t Voice::render_converted(float* out, std::size_t frames) {
  std::size_t produced = 0;
  while (produced < frames) {
    auto* dest = reinterpret_cast<std::uint8_t*>(out + produced * device_.channels);
    const int room = static_cast<int>(frames - produced);
    int n;
    if (input_ended_) {
      // No input pointer flushes the converter: its delayed tail comes out now, before the next
      // source, and 0 means nothing is left.
      n = ffmpeg().swr_convert(converter_, &dest, room, nullptr, 0);
      if (n <= 0) break;
    } else {
      // First the output the converter already holds, then one more block of input.
      const auto* no_input = reinterpret_cast<const std::uint8_t*>(input_.data());
      n = ffmpeg().swr_convert(converter_, &dest, room, &no_input, 0);
      if (n == 0) {
        const std::size_t in_frames = read_input_block();
        const auto* in = reinterpret_cast<const std::uint8_t*>(input_.data());
        n = ffmpeg().swr_convert(converter_, &dest, room, &in, static_cast<int>(in_frames));
      }
      if (n < 0) break;
    }
    produced += static_cast<std::size_t>(n);
  }
  // Resampling rebuilds the peaks between the source's samples, so a signal held just below full
  // scale (the equaliser's soft clip) comes out past it, and a downmix adds channels up; the
  // converted samples are kept within full scale here, where they are made.
  soft_clip(out, produced * device_.channels);
  return produced;
}

}  // namespace calyphon::audio
