#include "audio/decoder/ffmpeg_library.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>

extern "C" {
#include <libavcodec/version.h>
#include <libavformat/version.h>
#include <libavutil/macros.h>
#include <libavutil/version.h>
#include <libswresample/version.h>
}

namespace calyphon::audio {
namespace {

// The same library versions the headers describe, by the names the linker would have asked for.
constexpr const char* kAvutil = "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR);
constexpr const char* kSwresample = "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR);
constexpr const char* kAvcodec = "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);
constexpr const char* kAvformat = "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR);

Result<FfmpegLibrary> load() {
  // Kept for the rest of the run: decoders may live until the process ends.
  void* handles[4] = {};
  const char* const names[4] = {kAvutil, kSwresample, kAvcodec, kAvformat};
  for (int i = 0; i < 4; ++i) {
    handles[i] = dlopen(names[i], RTLD_NOW | RTLD_LOCAL);
    if (handles[i] == nullptr) return Error{std::string("cannot load FFmpeg: ") + dlerror()};
  }
  FfmpegLibrary library{};
  std::string missing;
  auto find = [&](const char* name) -> void* {
    for (void* handle : handles)
      if (void* found = dlsym(handle, name)) return found;
    missing += missing.empty() ? name : std::string(", ") + name;
    return nullptr;
  };
#define CALYPHON_FFMPEG_FIND(name) library.name = reinterpret_cast<decltype(library.name)>(find(#name));
  CALYPHON_FFMPEG_FUNCTIONS(CALYPHON_FFMPEG_FIND)
#undef CALYPHON_FFMPEG_FIND
  if (!missing.empty()) return Error{"cannot load FFmpeg: missing " + missing};
  // FFmpeg's own log lines would interleave with ours on standard error (a damaged file is no
  // news for the terminal), and its default logger takes a lock, which the render thread must
  // not. Below the quiet level it returns before locking.
  library.av_log_set_level(AV_LOG_QUIET);
  return library;
}

// Published once the libraries loaded; a failed load (no file handle to spare at that moment, say)
// is tried again by the next call instead of being kept for the rest of the run.
std::atomic<const FfmpegLibrary*> published{nullptr};
std::mutex loading;

}  // namespace

Result<const FfmpegLibrary*> load_ffmpeg() {
  if (const FfmpegLibrary* table = published.load(std::memory_order_acquire)) return table;
  std::lock_guard lock(loading);
  if (const FfmpegLibrary* table = published.load(std::memory_order_acquire)) return table;
  Result<FfmpegLibrary> library = load();
  if (!library) return Error{library.error()};
  static const FfmpegLibrary kept = library.value();
  published.store(&kept, std::memory_order_release);
  return &kept;
}

const FfmpegLibrary& ffmpeg() {
  if (const FfmpegLibrary* table = published.load(std::memory_order_acquire)) return *table;
  return *load_ffmpeg().value();
}

}  // namespace calyphon::audio
