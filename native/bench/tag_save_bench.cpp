// What saving a title costs, side by side in one run, for 30 MB and 200 MB FLAC, MP3 and M4A files
// made at start (a minute of noise encoded once, then repeated by stream copy):
//   BM_SaveTitle        the program's save (a copy of the file beside it, flushed, renamed over);
//   BM_TagLibInPlace    TagLib's own save of the same change into the file where it lies;
//   BM_PlainCopy        a copy of the file on the same disk, the floor for a save that copies;
//   BM_CopyAndFlush     the same copy flushed to the disk, as a save that survives a crash must.
// Each iteration writes one of two titles of equal length, so every save changes the file.
// BM_SaveTitle runs first and reports the process's peak memory so far ("peak_MB"): the file's
// audio is never held in memory, so it stays near the program's own size whatever the file's.
// The ratios to report are BM_SaveTitle's time over each of the others'.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "metadata/update.h"

namespace {

namespace fs = std::filesystem;

void ffmpeg(const std::string& args) {
  const std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y " + args;
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg failed: " + command);
}

const fs::path& folder() {
  static const fs::path path = [] {
    std::string pattern = (fs::temp_directory_path() / "calyphon-tag-save-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
    return fs::path(pattern);
  }();
  return path;
}

const char* extension(int format) {
  static const char* const kExtensions[] = {"flac", "mp3", "m4a"};
  return kExtensions[format];
}

// The file of `format` (0 FLAC, 1 MP3, 2 M4A) and about `megabytes` in size, made on first use.
std::string audio_file(int format, int megabytes) {
  static std::map<std::pair<int, int>, std::string> made;
  const auto key = std::make_pair(format, megabytes);
  if (made.contains(key)) return made[key];
  static const char* const kCodecs[] = {"-c:a flac", "-c:a libmp3lame -b:a 320k", "-c:a aac -b:a 320k"};
  const fs::path minute = folder() / (std::string("minute.") + extension(format));
  if (!fs::exists(minute)) {
    ffmpeg("-f lavfi -i anoisesrc=duration=60:sample_rate=44100 -ac 2 " + std::string(kCodecs[format]) + " " +
           minute.string());
  }
  const auto repeats = static_cast<long>(megabytes * 1e6 / static_cast<double>(fs::file_size(minute)));
  const fs::path out = folder() / (std::to_string(megabytes) + "MB." + extension(format));
  ffmpeg("-stream_loop " + std::to_string(std::max(0L, repeats - 1)) + " -i " + minute.string() + " -c copy " +
         out.string());
  return made[key] = out.string();
}

const char* next_title(benchmark::State& state) { return state.iterations() % 2 ? "Title one" : "Title two"; }

void set_label(benchmark::State& state, const std::string& path) {
  state.SetLabel(std::string(extension(static_cast<int>(state.range(0)))) + " " +
                 std::to_string(fs::file_size(path) / 1000000) + " MB");
}

void BM_SaveTitle(benchmark::State& state) {
  const std::string path = audio_file(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    const calyphon::metadata::Track track{.path = path, .name = next_title(state)};
    if (!calyphon::metadata::update_metadata(path, track)) state.SkipWithError("save failed");
  }
  set_label(state, path);
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1000.0;
}

void BM_TagLibInPlace(benchmark::State& state) {
  const std::string path = audio_file(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    TagLib::FileRef file(path.c_str(), false);
    file.tag()->setTitle(next_title(state));
    if (!file.save()) state.SkipWithError("save failed");
  }
  set_label(state, path);
}

void copy_file(benchmark::State& state, bool flush) {
  const std::string path = audio_file(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const std::string copy = path + ".copy";
  for (auto _ : state) {
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
    if (flush) {
      const int fd = ::open(copy.c_str(), O_RDONLY);
      ::fsync(fd);
      ::close(fd);
    }
    state.PauseTiming();
    fs::remove(copy);
    state.ResumeTiming();
  }
  set_label(state, path);
}

void BM_PlainCopy(benchmark::State& state) { copy_file(state, false); }
void BM_CopyAndFlush(benchmark::State& state) { copy_file(state, true); }

void sizes(benchmark::internal::Benchmark* b) {
  for (int format = 0; format < 3; ++format) {
    for (int megabytes : {30, 200}) b->Args({format, megabytes});
  }
  b->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

BENCHMARK(BM_SaveTitle)->Apply(sizes);
BENCHMARK(BM_TagLibInPlace)->Apply(sizes);
BENCHMARK(BM_PlainCopy)->Apply(sizes);
BENCHMARK(BM_CopyAndFlush)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(folder(), ec);
  return 0;
}
