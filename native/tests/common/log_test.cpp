/*
 * Checks log_line: which stream each module writes to and with what prefix, that debug lines are
 * dropped at the default threshold, that lines from concurrent threads come out whole, and how a
 * threshold name maps to a level. Both standard streams are captured around each call, so a line
 * that lands on the wrong stream fails one of the two comparisons.
 */
#include "common/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace calyphon {
namespace {

TEST(LogLine, EachModuleWritesItsPrefixOnItsStreamAndDebugOnlyWhenAsked) {
  ::unsetenv("CALYPHON_LOG_LEVEL");  // before the first line: the threshold is read once
  const struct {
    LogModule module;
    LogLevel level;
    const char* out;
    const char* err;
  } cases[] = {
      {LogModule::audio, LogLevel::warning, "", "[Calyphon] Decode error (3x): bad 100%\n"},
      {LogModule::audio, LogLevel::error, "", "[Calyphon] Decode error (3x): bad 100%\n"},
      {LogModule::file_associations, LogLevel::info, "[LS] Decode error (3x): bad 100%\n", ""},
      {LogModule::file_associations, LogLevel::error, "[LS] Decode error (3x): bad 100%\n", ""},
      {LogModule::startup, LogLevel::error, "CRITICAL: Decode error (3x): bad 100%\n", ""},
      {LogModule::program, LogLevel::warning, "", "calyphon: Decode error (3x): bad 100%\n"},
      {LogModule::session, LogLevel::info, "", "Decode error (3x): bad 100%\n"},
      {LogModule::audio, LogLevel::debug, "", ""},
      {LogModule::file_associations, LogLevel::debug, "", ""},
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The argument "bad 100%" contains a percent sign and must come out verbatim, so it has to be
    // inserted as text and not read as a format.
    log_line(c.module, c.level, "Decode error (%ux): %s", 3u, "bad 100%");
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, c.out) << static_cast<int>(c.module) << "/" << static_cast<int>(c.level);
    EXPECT_EQ(err, c.err) << static_cast<int>(c.module) << "/" << static_cast<int>(c.level);
  }
}

TEST(LogLine, LinesOfThreadsWritingAtOnceStayWhole) {
  constexpr int kThreads = 4, kLines = 300;
  ::testing::internal::CaptureStderr();
  {
    // The jthreads join when this block closes, so every line is written before the capture is
    // read.
    std::vector<std::jthread> writers;
    for (int t = 0; t < kThreads; ++t)
      writers.emplace_back([t] {
        for (int i = 0; i < kLines; ++i) log_line(LogModule::audio, LogLevel::error, "thread %d line %03d", t, i);
      });
  }
  std::istringstream written(::testing::internal::GetCapturedStderr());
  int whole = 0;
  for (std::string line; std::getline(written, line); ++whole)
    ASSERT_TRUE(line.starts_with("[Calyphon] thread ") && line.size() == 28) << line;
  EXPECT_EQ(whole, kThreads * kLines);
}

TEST(LogLine, TheThresholdIsNamedByTheEnvironmentAndIsInfoOtherwise) {
  const std::pair<const char*, LogLevel> cases[] = {
      {nullptr, LogLevel::info}, {"", LogLevel::info},           {"debug", LogLevel::debug},
      {"info", LogLevel::info},  {"warning", LogLevel::warning}, {"error", LogLevel::error},
      {"DEBUG", LogLevel::info}, {"verbose", LogLevel::info},
  };
  // Only exact lowercase names are accepted; an unset, empty, upper-case or unknown name falls
  // back to info.
  for (const auto& [name, level] : cases) EXPECT_EQ(log_threshold_named(name), level) << (name ? name : "unset");
}

}  // namespace
}  // namespace calyphon
