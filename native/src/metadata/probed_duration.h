#pragma once
// The audio's length as FFmpeg measures it, for the files whose TagLib properties are missing or
// known to be wrong: raw ADTS AAC (TagLib 1.13 reads no properties from it) and MPEG audio
// without a Xing or VBRI header (TagLib takes the first frame's bit rate for the whole file, so a
// variable-rate file can read as one second), WAV and AIFF files whose audio chunk TagLib did not
// find (cut short, or written to a pipe with no sizes), chained Ogg files (TagLib and FFmpeg's
// header both give only the last link's length).

#include <optional>
#include <string>

namespace calyphon::metadata {

// Seconds of audio in the file's first audio stream. Where the container states no length and
// FFmpeg would only estimate one from the bit rate, the packets are counted to the end (they are
// read, not decoded); with `count_packets`, also where it states one. None when FFmpeg cannot
// open the file.
std::optional<double> probed_duration_seconds(const std::string& path, bool count_packets = false);

}  // namespace calyphon::metadata
