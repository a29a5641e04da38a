#include "metadata/listed_files.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace calyphon::metadata {
namespace {

constexpr unsigned kMostThreads = 4;
constexpr std::size_t kFilesPerThread = 32;

}  // namespace

unsigned reader_threads(std::size_t files, unsigned cores) {
  const auto by_files = static_cast<unsigned>(std::min<std::size_t>(files / kFilesPerThread, kMostThreads));
  return std::max(1u, std::min({cores / 2, kMostThreads, by_files}));
}

std::vector<Track> extract_listed_files(const std::vector<ListedFile>& files, unsigned threads) {
  std::vector<Track> tracks(files.size());
  // Each thread takes the next file not yet taken, so that a slow file (a length counted by
  // FFmpeg) holds up one thread only; each track goes to its file's own place.
  // A failure (memory ran out) stops every thread and fails the scan on the calling thread, as
  // it would where one thread read them all.
  std::atomic<std::size_t> next{0};
  std::mutex failure_lock;
  std::exception_ptr failure;
  const auto read_files = [&] {
    try {
      for (std::size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < files.size();) {
        tracks[i] = extract_file_metadata(files[i], CoverForm::Link);
      }
    } catch (...) {
      next = files.size();
      const std::lock_guard hold(failure_lock);
      if (!failure) failure = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(threads);
    for (unsigned n = 1; n < threads; ++n) {
      try {
        helpers.emplace_back(read_files);
      } catch (const std::system_error&) {
        break;  // the system gives no more threads: those started and this one read the rest
      }
    }
    read_files();
  }
  if (failure) std::rethrow_exception(failure);
  return tracks;
}

std::vector<Track> extract_listed_files(const std::vector<ListedFile>& files) {
  return extract_listed_files(files, reader_threads(files.size(), std::thread::hardware_concurrency()));
}

}  // namespace calyphon::metadata
