// What the decoder and the equaliser cost per second of audio, against a bare FFmpeg
// decode-and-convert loop over the same files, and the equaliser's arithmetic per stereo frame.
// The files are ten minutes of a two-tone signal, generated at start with the ffmpeg CLI.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/chain_cells.h"
#include "audio/decoder/decoder_source.h"
#include "audio/eq/eq_bands.h"
#include "audio/eq/eq_source.h"
#include "audio/eq/stereo_bank.h"
#include "audio/soft_clip.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

namespace {

using calyphon::audio::DecoderSource;
using calyphon::audio::EqCells;
using calyphon::audio::EqSource;

constexpr double kSeconds = 600.0;

struct Files {
  std::filesystem::path dir;
  std::string flac, mp3;
  Files() {
    av_log_set_level(AV_LOG_QUIET);
    char pattern[] = "/tmp/calyphon-bench-XXXXXX";
    dir = mkdtemp(pattern);
    flac = make("ten.flac", "-c:a flac");
    mp3 = make("ten.mp3", "-c:a libmp3lame -b:a 192k");
  }
  ~Files() { std::filesystem::remove_all(dir); }
  std::string make(const std::string& name, const std::string& codec) const {
    const std::string path = (dir / name).string();
    const std::string command =
        "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "
        "\"aevalsrc=0.3*sin(2*PI*440*t)|0.3*sin(2*PI*660*t):s=44100:d=" +
        std::to_string(kSeconds) + "\" " + codec + " '" + path + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg failed: " + command);
    return path;
  }
};

const Files& files() {
  static const Files f;
  return f;
}

const std::string& file_for(int which) { return which == 0 ? files().flac : files().mp3; }

void report(benchmark::State& state, double audio_seconds) {
  state.counters["cpu_per_audio_s"] =
      benchmark::Counter(audio_seconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(state.range(0) == 0 ? "flac" : "mp3");
}

// The floor: FFmpeg reading, decoding and converting to interleaved floats, nothing of ours.
void BM_BareFfmpeg(benchmark::State& state) {
  const std::string& path = file_for(static_cast<int>(state.range(0)));
  double audio_seconds = 0;
  std::vector<float> out;
  for (auto _ : state) {
    AVFormatContext* format = nullptr;
    avformat_open_input(&format, path.c_str(), nullptr, nullptr);
    avformat_find_stream_info(format, nullptr);
    const AVCodecParameters* params = format->streams[0]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(params->codec_id);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(ctx, params);
    avcodec_open2(ctx, codec, nullptr);
    SwrContext* swr = nullptr;
    swr_alloc_set_opts2(&swr, &ctx->ch_layout, AV_SAMPLE_FMT_FLT, params->sample_rate, &ctx->ch_layout, ctx->sample_fmt,
                        params->sample_rate, 0, nullptr);
    swr_init(swr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::uint64_t frames = 0;
    while (av_read_frame(format, packet) >= 0) {
      if (avcodec_send_packet(ctx, packet) >= 0) {
        while (avcodec_receive_frame(ctx, frame) >= 0) {
          out.resize(static_cast<std::size_t>(frame->nb_samples * frame->ch_layout.nb_channels));
          auto* dst = reinterpret_cast<std::uint8_t*>(out.data());
          frames += static_cast<std::uint64_t>(swr_convert(
              swr, &dst, frame->nb_samples, const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples));
          benchmark::DoNotOptimize(out.data());
        }
      }
      av_packet_unref(packet);
    }
    audio_seconds += static_cast<double>(frames) / params->sample_rate;
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&swr);
    avcodec_free_context(&ctx);
    avformat_close_input(&format);
  }
  report(state, audio_seconds);
}

// What the render thread asks of the chain per call: a device period of 1024 stereo frames.
constexpr std::size_t kBlockSamples = 2048;

// Pulls `source` block by block to its end; the samples pulled.
template <class Source>
std::uint64_t drain(Source& source) {
  std::vector<float> block(kBlockSamples);
  std::uint64_t samples = 0;
  for (;;) {
    const std::size_t got = source.read(block.data(), block.size());
    benchmark::DoNotOptimize(block.data());
    samples += got;
    if (got < block.size()) return samples;
  }
}

// The decoder alone, block by block as the render thread pulls it.
void BM_DecoderSource(benchmark::State& state) {
  const std::string& path = file_for(static_cast<int>(state.range(0)));
  double audio_seconds = 0;
  for (auto _ : state) {
    auto source = std::move(DecoderSource::open(path, std::nullopt, std::nullopt)).value();
    const std::uint64_t samples = drain(*source);
    audio_seconds += static_cast<double>(samples) / source->channels() / source->sample_rate();
  }
  report(state, audio_seconds);
}

// Decoder and equaliser as in a playback chain; range(1) switches the equaliser on with every
// band away from flat.
void BM_DecoderWithEq(benchmark::State& state) {
  const std::string& path = file_for(static_cast<int>(state.range(0)));
  calyphon::audio::ChainCells cells = calyphon::audio::ChainCells::create();
  cells.eq_enabled->store(state.range(1) != 0);
  for (std::size_t band = 0; band < calyphon::audio::kEqBands; ++band)
    (*cells.eq_gains)[band].store(band % 2 ? 1.4f : 0.7f);
  cells.preamp->store(0.8f);
  double audio_seconds = 0;
  for (auto _ : state) {
    EqSource eq(std::move(DecoderSource::open(path, std::nullopt, std::nullopt)).value(), EqCells::of(cells));
    const std::uint64_t samples = drain(eq);
    audio_seconds += static_cast<double>(samples) / eq.channels() / eq.sample_rate();
  }
  report(state, audio_seconds);
  state.SetLabel(std::string(state.range(0) == 0 ? "flac" : "mp3") + (state.range(1) ? " eq on" : " eq off"));
}

// The equaliser's arithmetic per stereo frame: both banks of ten sections side by side, as the
// stage runs whole frames, and the soft clip.
void BM_EqBanksPerStereoFrame(benchmark::State& state) {
  calyphon::audio::StereoBank banks;
  for (std::size_t band = 0; band < 10; ++band) {
    const auto& b = calyphon::audio::kEqBandTable[band];
    banks.set_coefficients(band, *calyphon::audio::design_section(b.kind, b.frequency_hz, 44100.0f,
                                                                  calyphon::audio::kEqBandQ, band % 2 ? 3.0f : -3.0f));
  }
  float x = 0.1f;
  for (auto _ : state) {
    float l = x, r = -x;
    banks.process(l, r);
    benchmark::DoNotOptimize(calyphon::audio::soft_clip(l));
    benchmark::DoNotOptimize(calyphon::audio::soft_clip(r));
    x = -x;
  }
  state.SetItemsProcessed(state.iterations());
}

// The same ten sections computed skewed: at each step section k works on frame n - k, so the ten
// sections of a step are independent and run side by side in five vectors of two sections each
// (both channels); frames enter at section 0 and leave section 9 nine steps later. Lane by lane
// the arithmetic is that of StereoBank; a run fills the pipeline at its start and drains it at
// its end, with the sections that hold no frame yet (or any more) left as they were.
class SkewedBank {
 public:
  explicit SkewedBank(const calyphon::audio::StereoBank&) {}
  void set_coefficients(std::size_t band, const calyphon::audio::SectionCoefficients& c) {
    const std::size_t v = band / 2, lane = (band % 2) * 2;
    for (std::size_t k : {lane, lane + 1}) {
      b0_[v][k] = c.b0, b1_[v][k] = c.b1, b2_[v][k] = c.b2, a1_[v][k] = c.a1, a2_[v][k] = c.a2;
    }
  }
  // Channels 0 and 1 of `frames` frames of `stride` samples, in place.
  void process(float* samples, std::size_t frames, std::size_t stride) {
    Lanes x[kVectors] = {};
    const std::size_t steps = frames + kSections - 1;
    for (std::size_t n = 0; n < steps; ++n) {
      // Sections k with 0 <= n - k < frames hold a frame at this step.
      const std::size_t first = n >= frames ? n - frames + 1 : 0, last = std::min<std::size_t>(n, kSections - 1);
      if (n < frames) x[0][0] = samples[n * stride], x[0][1] = samples[n * stride + 1];
      Lanes y[kVectors];
      const bool full = first == 0 && last == kSections - 1;
      for (std::size_t v = 0; v < kVectors; ++v) {
        y[v] = b0_[v] * x[v] + s1_[v];
        const Lanes s1 = b1_[v] * x[v] - a1_[v] * y[v] + s2_[v];
        const Lanes s2 = b2_[v] * x[v] - a2_[v] * y[v];
        if (full) [[likely]] {
          s1_[v] = s1, s2_[v] = s2;
        } else {
          for (int lane = 0; lane < 4; ++lane) {
            const std::size_t k = v * 2 + static_cast<std::size_t>(lane / 2);
            if (k >= first && k <= last) s1_[v][lane] = s1[lane], s2_[v][lane] = s2[lane];
          }
        }
      }
      if (last == kSections - 1) {
        float* out = samples + (n - (kSections - 1)) * stride;
        out[0] = y[kVectors - 1][2], out[1] = y[kVectors - 1][3];
      }
      // Each section's output is the next one's input at the next step.
      for (std::size_t v = kVectors - 1; v > 0; --v) x[v] = Lanes{y[v - 1][2], y[v - 1][3], y[v][0], y[v][1]};
      x[0] = Lanes{0, 0, y[0][0], y[0][1]};
    }
  }

 private:
  using Lanes = float __attribute__((vector_size(16)));
  static constexpr std::size_t kSections = 10, kVectors = 5;
  Lanes b0_[kVectors]{}, b1_[kVectors]{}, b2_[kVectors]{}, a1_[kVectors]{}, a2_[kVectors]{};
  Lanes s1_[kVectors]{}, s2_[kVectors]{};
};

template <class Bank>
void design_test_bands(Bank& bank) {
  for (std::size_t band = 0; band < 10; ++band) {
    const auto& b = calyphon::audio::kEqBandTable[band];
    bank.set_coefficients(band, *calyphon::audio::design_section(b.kind, b.frequency_hz, 44100.0f,
                                                                 calyphon::audio::kEqBandQ, band % 2 ? 3.0f : -3.0f));
  }
}

// A run of 512 stereo frames (one poll interval) through the banks, frame by frame as the stage
// does it (range 0) and skewed (range 1); the skewed output is checked bit for bit against it.
void BM_EqRunOf512Frames(benchmark::State& state) {
  std::vector<float> input(1024);
  std::uint32_t seed = 1;
  for (float& x : input) x = static_cast<float>((seed = seed * 1664525u + 1013904223u) >> 8) / 16777216.0f - 0.5f;
  calyphon::audio::StereoBank plain;
  design_test_bands(plain);
  SkewedBank skewed(plain);
  design_test_bands(skewed);
  {
    calyphon::audio::StereoBank check_plain = plain;
    SkewedBank check_skewed = skewed;
    std::vector<float> a = input, b = input;
    for (int round = 0; round < 4; ++round) {
      for (std::size_t i = 0; i < a.size(); i += 2) check_plain.process(a[i], a[i + 1]);
      check_skewed.process(b.data(), b.size() / 2, 2);
    }
    if (a != b) state.SkipWithError("the skewed cascade is not bit-identical");
  }
  std::vector<float> block = input;
  for (auto _ : state) {
    if (state.range(0) == 0) {
      for (std::size_t i = 0; i < block.size(); i += 2) plain.process(block[i], block[i + 1]);
    } else {
      skewed.process(block.data(), block.size() / 2, 2);
    }
    benchmark::DoNotOptimize(block.data());
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = input[i];
  }
  state.SetItemsProcessed(state.iterations() * 512);
  state.SetLabel(state.range(0) == 0 ? "frame by frame" : "skewed");
}

BENCHMARK(BM_EqRunOf512Frames)->Arg(0)->Arg(1);
BENCHMARK(BM_BareFfmpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecoderSource)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecoderWithEq)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EqBanksPerStereoFrame);

}  // namespace

BENCHMARK_MAIN();
