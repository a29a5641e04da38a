#include "audio/decoder/track_format.h"

#include <limits>

namespace calyphon::audio {

std::uint16_t channels_or_default(int declared) {
  if (declared <= 0) return kDefaultChannels;
  if (declared > std::numeric_limits<std::uint16_t>::max()) return std::numeric_limits<std::uint16_t>::max();
  return static_cast<std::uint16_t>(declared);
}

std::uint32_t sample_rate_or_default(int declared) {
  return declared > 0 ? static_cast<std::uint32_t>(declared) : kDefaultSampleRate;
}

bool is_lossless(AVCodecID codec) {
  // FFmpeg numbers every PCM kind in one block that ends where the ADPCM codecs begin.
  if (codec >= AV_CODEC_ID_FIRST_AUDIO && codec < AV_CODEC_ID_ADPCM_IMA_QT) return true;
  return codec == AV_CODEC_ID_FLAC || codec == AV_CODEC_ID_ALAC;
}

}  // namespace calyphon::audio
