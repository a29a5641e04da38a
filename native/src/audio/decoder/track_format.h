#pragma once
// What the decoder needs to know about the chosen track beyond FFmpeg's own parameters: the
// defaults for what a container leaves undeclared, and which codecs lose nothing (only lossy
// codecs need packets thrown away after a seek while their decoder settles).

#include <cstdint>

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace calyphon::audio {

inline constexpr std::uint16_t kDefaultChannels = 2;
inline constexpr std::uint32_t kDefaultSampleRate = 44100;

// FFmpeg reports an undeclared channel set as 0 channels.
std::uint16_t channels_or_default(int declared);
// FFmpeg reports an undeclared rate as 0 Hz.
std::uint32_t sample_rate_or_default(int declared);
// FLAC, ALAC and every PCM kind (integer, float, A-law, mu-law).
bool is_lossless(AVCodecID codec);

}  // namespace calyphon::audio
