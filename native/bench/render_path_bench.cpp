// The render path's cost: a whole chain (decode + equaliser + notifier) pulled through the
// playback queue block by block, as SDL's audio thread pulls it. Reports audio seconds rendered
// per second of CPU time ("x_realtime") and heap allocations per second of audio in the steady
// state ("allocs_per_audio_s", counted by replacing the global allocator), on a generated FLAC,
// once with the device at the file's format (pass-through) and once at 48 kHz (converted).
// BM_RenderWorstCase times every render call over a whole track and reports the slowest against
// the device period, which is what decides whether the device ever runs dry.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "audio/chain_cells.h"
#include "audio/decoder/decoder_source.h"
#include "audio/eq/eq_source.h"
#include "audio/notifier/notifying_source.h"
#include "audio/output/device_queue.h"
#include "support/app_listener.h"
#include "support/fake_shell.h"

namespace {

// Allocations made by the thread that renders, while it renders; other threads (the chain's
// courier sending its events) do not count.
thread_local bool t_rendering = false;
std::atomic<std::uint64_t> g_allocations{0};

}  // namespace

// GCC sees malloc/free behind the replaced operators and warns about the pairing it cannot prove.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (t_rendering) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace calyphon {
namespace {

const std::string& flac_fixture() {
  static const std::string path = [] {
    auto file = std::filesystem::temp_directory_path() / "calyphon-bench-render.flac";
    const std::string command =
        "ffmpeg -v error -y -f lavfi -i 'sine=frequency=440:duration=120' "
        "-af 'pan=stereo|c0=c0|c1=0.5*c0' -ar 44100 -c:a flac '" +
        file.string() + "'";
    if (std::system(command.c_str()) != 0) std::abort();
    return file.string();
  }();
  return path;
}

// One courier for every chain of the run, as the program has.
audio::EventCourier& lasting_courier(shell::App& app) {
  static auto* const courier = testing::courier_for(app).release();
  return *courier;
}

std::unique_ptr<audio::SampleSource> make_chain(shell::App& app, const audio::ChainCells& state) {
  auto decoder = audio::DecoderSource::open(flac_fixture(), std::nullopt, std::nullopt);
  if (!decoder) std::abort();
  auto [sender, receiver] = audio::SeekChannel::make();
  decoder.value()->set_seek_receiver(std::move(receiver));
  auto eq = std::make_unique<audio::EqSource>(std::move(decoder).value(), audio::EqCells::of(state));
  return std::make_unique<audio::NotifyingSource<audio::EqSource>>(
      std::move(eq), std::move(sender),
      audio::NotifierCells{state.seek_sender, state.frames_played, state.position_secs}, 120.0, true,
      lasting_courier(app).enroll(nullptr));
}

void BM_RenderPath(benchmark::State& bench) {
  const audio::DeviceFormat device{static_cast<std::uint32_t>(bench.range(0)), 2};
  const bool eq_on = bench.range(1) != 0;
  constexpr std::size_t kBlock = 1024;
  static testing::FakeApp app;  // events are rare here: one per track end
  auto queue = std::make_shared<audio::DeviceQueue>(device, kBlock);
  audio::ChainCells state = audio::ChainCells::create();
  state.eq_enabled->store(eq_on);
  for (std::size_t b = 0; b < audio::kEqBands; ++b) (*state.eq_gains)[b].store(b % 2 ? 1.4f : 0.7f);
  std::vector<float> block(kBlock * device.channels);

  if (!queue->append(make_chain(app, state))) std::abort();
  for (int i = 0; i < 50; ++i) queue->render(block.data(), kBlock);  // warm-up: buffers reach size

  std::uint64_t frames = 0, allocations = 0;
  for (auto _ : bench) {
    const std::uint64_t before = g_allocations.load(std::memory_order_relaxed);
    t_rendering = true;
    queue->render(block.data(), kBlock);
    t_rendering = false;
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    benchmark::DoNotOptimize(block.data());
    frames += kBlock;
    if (queue->len() == 0) {  // the track ended: start it again, off the clock
      bench.PauseTiming();
      if (!queue->append(make_chain(app, state))) std::abort();
      for (int i = 0; i < 50; ++i) queue->render(block.data(), kBlock);
      bench.ResumeTiming();
    }
  }
  const double audio_secs = static_cast<double>(frames) / device.sample_rate;
  bench.counters["x_realtime"] = benchmark::Counter(audio_secs, benchmark::Counter::kIsRate);
  bench.counters["allocs_per_audio_s"] = static_cast<double>(allocations) / audio_secs;
}

void BM_RenderWorstCase(benchmark::State& bench) {
  const audio::DeviceFormat device{44100, 2};
  constexpr std::size_t kBlock = 1024;
  static testing::FakeApp app;
  auto queue = std::make_shared<audio::DeviceQueue>(device, kBlock);
  audio::ChainCells state = audio::ChainCells::create();
  state.eq_enabled->store(bench.range(0) != 0);
  for (std::size_t b = 0; b < audio::kEqBands; ++b) (*state.eq_gains)[b].store(b % 2 ? 1.4f : 0.7f);
  std::vector<float> block(kBlock * device.channels);
  double worst_us = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    if (!queue->append(make_chain(app, state))) std::abort();
    bench.ResumeTiming();
    // Every call of the track, the first one (which opens nothing but decodes the first packets)
    // included, as the device would see them.
    while (queue->len() != 0) {
      const auto start = std::chrono::steady_clock::now();
      queue->render(block.data(), kBlock);
      const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
      worst_us = std::max(worst_us, took.count());
      benchmark::DoNotOptimize(block.data());
    }
  }
  const double period_us = 1e6 * static_cast<double>(kBlock) / device.sample_rate;
  bench.counters["worst_us"] = worst_us;
  bench.counters["period_us"] = period_us;
  bench.counters["worst_of_period"] = worst_us / period_us;
}

BENCHMARK(BM_RenderWorstCase)->ArgName("eq")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RenderPath)
    ->ArgNames({"device_hz", "eq"})
    ->Args({44100, 0})
    ->Args({44100, 1})
    ->Args({48000, 0})
    ->Args({48000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace calyphon

BENCHMARK_MAIN();
