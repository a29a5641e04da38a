#pragma once
// Reading the audio files a folder listing found, many at a time. Each file is read whole by one
// of a few threads; the tracks come back in the order the files were given. Every file is read
// on its own (its own TagLib file, its own FFmpeg probe), so reading them side by side changes
// nothing in what is read.

#include <vector>

#include "metadata/extract.h"
#include "metadata/track.h"

namespace calyphon::metadata {

// The threads that read a listing of `files` files, the calling thread among them: half the
// machine's cores and no more than four, so that the rest of the desktop keeps running; one for a
// few files, where starting threads would cost more than it gains.
unsigned reader_threads(std::size_t files, unsigned cores);

// extract_file_metadata of each file, with covers as links, in the order of `files`, read by
// `threads` threads.
std::vector<Track> extract_listed_files(const std::vector<ListedFile>& files, unsigned threads);
// The same with reader_threads for this machine.
std::vector<Track> extract_listed_files(const std::vector<ListedFile>& files);

}  // namespace calyphon::metadata
