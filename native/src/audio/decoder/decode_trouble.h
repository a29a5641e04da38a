#pragma once
// A decoder's complaints about a damaged stream: a packet that would not decode, and giving up
// after too many in a row. Inside a chain the decoder runs on the render thread, which writes
// nothing; there it only hands the facts to a sink, which carries them to a thread that may
// write the lines. A decoder outside a chain (opening, seeking before it is queued) writes them
// itself.

#include <cstdint>

namespace calyphon::audio {

struct DecodeTrouble {
  int code = 0;                   // FFmpeg's error code of the failed packet
  std::uint32_t consecutive = 0;  // packets in a row that failed, this one included
  bool gave_up = false;           // too many in a row: the stream ends here
};

class DecodeTroubleSink {
 public:
  virtual ~DecodeTroubleSink() = default;
  // Render thread: takes no lock, allocates nothing, writes nothing.
  virtual void post(const DecodeTrouble& trouble) noexcept = 0;
};

// The lines for `trouble` on the engine's diagnostic stream: "Decode error (Nx): <FFmpeg's
// text>", and after it the giving up. Never on the render thread.
void log_decode_trouble(const DecodeTrouble& trouble);

}  // namespace calyphon::audio
