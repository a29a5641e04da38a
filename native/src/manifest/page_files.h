#pragma once
// The page's built files, carried inside the executable brotli-compressed and decompressed when a
// window asks for one. Keys are paths below the page folder with a leading "/".

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace calyphon::manifest {

struct EmbeddedFile {
  std::string_view key;
  const unsigned char* data;  // brotli stream
  std::size_t size;
  std::size_t original_size;
};

// The files of the program's page; defined by the source the build generates from the page folder.
std::span<const EmbeddedFile> embedded_page_files();

// The decompressed file under `key`, or none when the set has no such file or it does not decode.
std::optional<std::string> read_page_file(std::span<const EmbeddedFile> files, std::string_view key);

}  // namespace calyphon::manifest
