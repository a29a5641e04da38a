/*
 * Opens a file read-only and wraps its descriptor in an AVIOContext whose read and seek callbacks
 * work on that descriptor directly. Both callbacks check the work limit first and fail with
 * AVERROR_EXIT once it has run out, which stops whatever FFmpeg is doing with the file.
 */
#include "audio/decoder/file_reader.h"

#include <time.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "audio/decoder/ffmpeg_library.h"
#include "common/os_error.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace calyphon::audio {

Result<std::unique_ptr<FileReader>> FileReader::open(const std::string& path) {
  // The buffer and context below come from the FFmpeg table, which ffmpeg() only gives once this
  // load has succeeded.
  if (auto library = load_ffmpeg(); !library) return Error{library.error()};
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return os_error(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int error = errno;
    ::close(fd);
    return os_error(error);
  }
  // From here the reader owns the descriptor, so a later failure closes it through the destructor.
  std::unique_ptr<FileReader> reader(new FileReader(fd, st.st_size));

  auto* buffer = static_cast<unsigned char*>(ffmpeg().av_malloc(kBufferBytes));
  if (!buffer) return Error{std::strerror(ENOMEM)};
  reader->io_ =
      ffmpeg().avio_alloc_context(buffer, kBufferBytes, 0, reader.get(), &FileReader::read, nullptr, &FileReader::seek);
  if (!reader->io_) {
    // The context was never made, so the buffer is still ours to free.
    ffmpeg().av_free(buffer);
    return Error{std::strerror(ENOMEM)};
  }
  return reader;
}

FileReader::~FileReader() {
  if (io_) {
    // FFmpeg may have swapped the buffer for one of its own; free whichever it holds now.
    ffmpeg().av_freep(&io_->buffer);
    ffmpeg().avio_context_free(&io_);
  }
  ::close(fd_);
}

int FileReader::read(void* opaque, unsigned char* buf, int size) {
  auto* self = static_cast<FileReader*>(opaque);
  if (self->out_of_time()) return AVERROR_EXIT;
  for (;;) {
    ssize_t got = ::read(self->fd_, buf, static_cast<size_t>(size));
    if (got > 0) return static_cast<int>(got);
    if (got == 0) return AVERROR_EOF;
    // An interrupted read is retried; any other error goes back as a negative FFmpeg code.
    if (errno != EINTR) return AVERROR(errno);
  }
}

std::int64_t FileReader::seek(void* opaque, std::int64_t offset, int whence) {
  auto* self = static_cast<FileReader*>(opaque);
  if (self->out_of_time()) return AVERROR_EXIT;
  if (whence & AVSEEK_SIZE) return self->size_;
  // AVSEEK_FORCE is masked off because it is not a valid whence for lseek.
  off_t pos = ::lseek(self->fd_, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
  return pos < 0 ? AVERROR(errno) : pos;
}

std::chrono::nanoseconds FileReader::thread_time() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace calyphon::audio
