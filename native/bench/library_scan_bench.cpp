// What answering a folder scan costs against TagLib alone. The folder holds 5,000 tagged files
// made at start: 2,500 mp3 with a 48 KB front cover and timed lyrics, 2,500 flac with text tags
// and a 48 KB front cover. BM_ScanDirectory is the whole answer of "scan_directory": the scan
// (each mp3's tag read twice, its frames then the primary tag; covers named by link) and the
// answer's JSON text. BM_DetailsOfEveryFile is the same with each cover as a data URL, as one
// file's details carry it. The floor is one TagLib FileRef loop reading what a track needs of
// each file: its tag map (lyrics included), its audio length and whether it holds a cover. Our
// overhead is the ratio of each to BM_TagLibAlone. The scan reads its files on a few threads: its
// Time is the wall-clock wait for the answer, its CPU the work of all its threads together.
//
// A second folder holds 100 three-minute variable-rate mp3 files without a Xing header, whose
// length TagLib can only guess from the first frame: reading them counts their packets with
// FFmpeg. BM_ReadHeaderlessMp3 against BM_TagLibHeaderlessMp3 is what that costs.

#include <benchmark/benchmark.h>

#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "metadata/extract.h"
#include "metadata/folder_scan.h"
#include "metadata/track_json.h"

namespace {

namespace fs = std::filesystem;
using namespace TagLib;

constexpr int kFiles = 5000;
constexpr int kCoverBytes = 48 * 1024;

void ffmpeg(const std::string& args) {
  const std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y " + args;
  if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg failed: " + command);
}

// The covered folder the end-to-end tests open, made by the same tool.
struct Library {
  fs::path dir;
  std::vector<std::string> paths;
  Library() {
    char pattern[] = "/tmp/calyphon-scan-bench-XXXXXX";
    dir = mkdtemp(pattern);
    const fs::path music = dir / "music";
    fs::create_directories(music);
    const std::string command = std::string("'") + MAKE_COVERED_FOLDER + "' '" + music.string() + "' " +
                                std::to_string(kFiles) + " " + std::to_string(kCoverBytes);
    if (std::system(command.c_str()) != 0) throw std::runtime_error("making the folder failed: " + command);
    for (const auto& entry : fs::directory_iterator(music)) paths.push_back(entry.path().string());
  }
  ~Library() { fs::remove_all(dir); }
};

const Library& library() {
  static const Library made;
  return made;
}

struct HeaderlessMp3s {
  fs::path dir;
  std::vector<std::string> paths;
  HeaderlessMp3s() {
    char pattern[] = "/tmp/calyphon-scan-bench-XXXXXX";
    dir = mkdtemp(pattern);
    const std::string tone = (dir / "tone.mp3").string();
    ffmpeg(
        "-f lavfi -i \"aevalsrc='0.5*sin(440*2*PI*t)*(1+sin(t))':d=180:s=44100\" -map_metadata -1 "
        "-c:a libmp3lame -q:a 4 -write_xing 0 '" +
        tone + "'");
    for (int n = 0; n < 100; ++n) {
      const fs::path copy = dir / ("vbr " + std::to_string(n) + ".mp3");
      fs::copy_file(tone, copy);
      paths.push_back(copy.string());
    }
  }
  ~HeaderlessMp3s() { fs::remove_all(dir); }
};

const HeaderlessMp3s& headerless() {
  static const HeaderlessMp3s made;
  return made;
}

void count_files(benchmark::State& state, std::size_t files) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * files));
  state.counters["files_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * files), benchmark::Counter::kIsRate);
}

// The answer's text, as the bridge hands it to the page.
std::string answer_text(std::vector<calyphon::metadata::Track> tracks) {
  return calyphon::metadata::tracks_to_json(std::move(tracks))
      .dump(-1, ' ', false, calyphon::Json::error_handler_t::replace);
}

void BM_ScanDirectory(benchmark::State& state) {
  const std::string folder = (library().dir / "music").string();
  std::size_t files = 0, bytes = 0;
  for (auto _ : state) {
    auto tracks = calyphon::metadata::scan_directory(folder);
    files = tracks.value().size();
    bytes = answer_text(std::move(tracks).value()).size();
  }
  if (files != library().paths.size()) state.SkipWithError("the scan missed files");
  count_files(state, files);
  state.counters["answer_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_DetailsOfEveryFile(benchmark::State& state) {
  const auto& paths = library().paths;
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<calyphon::metadata::Track> tracks;
    for (const std::string& path : paths) tracks.push_back(calyphon::metadata::extract_metadata(path));
    bytes = answer_text(std::move(tracks)).size();
  }
  count_files(state, paths.size());
  state.counters["answer_MB"] = static_cast<double>(bytes) / 1e6;
}

// Whether TagLib finds a picture in the file's own tag: an mp3's APIC frame, a flac's picture block.
bool has_cover(File* file) {
  if (auto* mpeg = dynamic_cast<MPEG::File*>(file)) {
    return mpeg->hasID3v2Tag() && !mpeg->ID3v2Tag()->frameListMap()["APIC"].isEmpty();
  }
  if (auto* flac = dynamic_cast<FLAC::File*>(file)) return !flac->pictureList().isEmpty();
  return false;
}

// The floor: each file opened once by TagLib, its tag map (lyrics among it), its length and
// whether it has a cover read, nothing of ours.
void BM_TagLibAlone(benchmark::State& state) {
  const auto& paths = library().paths;
  std::size_t covers = 0;
  for (auto _ : state) {
    covers = 0;
    for (const std::string& path : paths) {
      FileRef ref(path.c_str(), true, AudioProperties::Average);
      PropertyMap properties = ref.file()->properties();
      int length = ref.audioProperties()->lengthInMilliseconds();
      covers += has_cover(ref.file()) ? 1 : 0;
      benchmark::DoNotOptimize(properties);
      benchmark::DoNotOptimize(length);
    }
  }
  if (covers != paths.size()) state.SkipWithError("a cover was missed");
  count_files(state, paths.size());
}

void BM_ReadHeaderlessMp3(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& path : headerless().paths) {
      auto track = calyphon::metadata::extract_metadata(path);
      if (track.duration != 180u) state.SkipWithError("the length was not measured");
      benchmark::DoNotOptimize(track);
    }
  }
  count_files(state, headerless().paths.size());
}

void BM_TagLibHeaderlessMp3(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& path : headerless().paths) {
      MPEG::File file(path.c_str(), true, AudioProperties::Average);
      benchmark::DoNotOptimize(file.audioProperties()->lengthInMilliseconds());
    }
  }
  count_files(state, headerless().paths.size());
}

BENCHMARK(BM_ScanDirectory)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_DetailsOfEveryFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagLibAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHeaderlessMp3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagLibHeaderlessMp3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
