#pragma once
// Small helpers the decoder and equaliser tests share.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/decoder/decoder_source.h"

namespace calyphon::test {

inline std::unique_ptr<audio::DecoderSource> open_source(const std::string& path,
                                                         std::optional<double> start = std::nullopt,
                                                         std::optional<double> end = std::nullopt) {
  auto opened = audio::DecoderSource::open(path, start, end);
  EXPECT_TRUE(opened.ok()) << path << ": " << (opened.ok() ? "" : opened.error());
  return opened.ok() ? std::move(opened).value() : nullptr;
}

// Pulls up to `limit` samples, fewer when the stream ends first.
template <class Source>
std::vector<float> pull(Source& source, std::size_t limit = SIZE_MAX) {
  std::vector<float> out;
  while (out.size() < limit) {
    auto sample = source.next();
    if (!sample) break;
    out.push_back(*sample);
  }
  return out;
}

// Frame index carried by a sample of a ramp fixture.
inline long ramp_frame(float sample) { return std::lround(sample * 2097152.0); }

}  // namespace calyphon::test
