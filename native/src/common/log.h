#pragma once
// The one way the program writes a diagnostic: a plain line on its module's stream, begun with
// its module's prefix. The prefixes and streams are the program's fixed outputs (the audio
// engine's "[Calyphon] " on standard error, the default-apps changes' "[LS] " on standard output,
// the start-up failure's "CRITICAL: " on standard output), so they are kept here in one table
// and nowhere else.
//
// The level decides whether the line is written at all: CALYPHON_LOG_LEVEL ("debug", "info",
// "warning" or "error") names the least level shown, info when it is unset or unknown. The level
// is not written; the lines read as they always have.
//
// A line is written whole under the stream's lock, so lines of different threads never mix, and
// the helper allocates nothing. It writes and locks, so it is never called on the render thread.

#include <stdio.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace calyphon {

enum class LogLevel { debug, info, warning, error };

enum class LogModule {
  audio,              // the audio engine
  file_associations,  // the desktop's default-apps changes
  startup,            // the failure that ends the start-up
  program,            // the shell and the start-up steps: windows, workers, instances
  session,            // what the desktop session lacks (display, bus); these lines name themselves
};

enum class LogStream { out, err };

struct LogChannel {
  std::string_view prefix;
  LogStream stream;
};

constexpr LogChannel log_channel(LogModule module) {
  switch (module) {
    case LogModule::audio:
      return {"[Calyphon] ", LogStream::err};
    case LogModule::file_associations:
      return {"[LS] ", LogStream::out};
    case LogModule::startup:
      return {"CRITICAL: ", LogStream::out};
    case LogModule::program:
      return {"calyphon: ", LogStream::err};
    case LogModule::session:
      return {"", LogStream::err};
  }
  return {"", LogStream::err};
}

// The least level shown for a CALYPHON_LOG_LEVEL value (null when unset).
constexpr LogLevel log_threshold_named(const char* name) {
  const std::string_view value = name ? name : "";
  if (value == "debug") return LogLevel::debug;
  if (value == "warning") return LogLevel::warning;
  if (value == "error") return LogLevel::error;
  return LogLevel::info;
}

inline LogLevel log_threshold() {
  static const LogLevel threshold = log_threshold_named(std::getenv("CALYPHON_LOG_LEVEL"));
  return threshold;
}

// Writes the module's prefix, the printf-formatted message and a line break, and flushes.
[[gnu::format(printf, 3, 4)]] inline void log_line(LogModule module, LogLevel level, const char* format, ...) {
  if (level < log_threshold()) return;
  const LogChannel channel = log_channel(module);
  std::FILE* stream = channel.stream == LogStream::out ? stdout : stderr;
  std::va_list args;
  va_start(args, format);
  ::flockfile(stream);
  std::fwrite(channel.prefix.data(), 1, channel.prefix.size(), stream);
  std::vfprintf(stream, format, args);
  std::fputc('\n', stream);
  std::fflush(stream);
  ::funlockfile(stream);
  va_end(args);
}

}  // namespace calyphon
