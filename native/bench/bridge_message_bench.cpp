// Reading one bridge message: the program's reader side by side with the JSON library's own parse
// into the same ordered type (and into its sorted one), on an object of many keys and on the
// playlist the page saves. Run: bridge_message_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <string>

#include "shell/bridge_message.h"

namespace {

using calyphon::Json;

std::string object_of(std::int64_t keys) {
  std::string text = "{\"cmd\":\"x\",\"args\":{";
  for (std::int64_t i = 0; i < keys; ++i)
    text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":" + std::to_string(i);
  return text + "}}";
}

std::string playlist_of(std::int64_t entries) {
  Json tracks = Json::array();
  for (std::int64_t t = 0; t < entries; ++t)
    tracks.push_back({{"path", "/home/user/Music/Artist/Album/" + std::to_string(t) + " - A Title.flac"},
                      {"name", "A Title"},
                      {"artist", "Artist"},
                      {"album", "Album"},
                      {"duration", 215},
                      {"cover", nullptr},
                      {"lyrics", nullptr},
                      {"startTime", nullptr},
                      {"endTime", nullptr}});
  return Json{{"cmd", "save_m3u"}, {"args", {{"path", "/home/user/all.m3u"}, {"tracks", tracks}}}}.dump();
}

std::string input(const benchmark::State& state) {
  return state.range(1) == 0 ? object_of(state.range(0)) : playlist_of(state.range(0));
}

void ProgramReader(benchmark::State& state) {
  const std::string text = input(state);
  for (auto _ : state) benchmark::DoNotOptimize(calyphon::shell::parse_bridge_message(text, false));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void LibraryOrderedParse(benchmark::State& state) {
  const std::string text = input(state);
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void LibrarySortedParse(benchmark::State& state) {
  const std::string text = input(state);
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// {keys in one object, 0} and {playlist entries, 1}.
void Inputs(benchmark::internal::Benchmark* b) {
  b->Args({1'000, 0})->Args({10'000, 0})->Args({20'000, 1})->Unit(benchmark::kMillisecond);
}

BENCHMARK(ProgramReader)->Apply(Inputs);
BENCHMARK(LibraryOrderedParse)->Apply(Inputs);
BENCHMARK(LibrarySortedParse)->Apply(Inputs);

}  // namespace

BENCHMARK_MAIN();
