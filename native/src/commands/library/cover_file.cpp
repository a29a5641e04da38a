#include "commands/library/cover_file.h"

#include "metadata/cover_link.h"
#include "metadata/extract.h"

namespace calyphon::commands {

std::optional<shell::MadeFile> cover_file(std::string_view url) {
  auto path = metadata::cover_link_file(url);
  if (!path) return std::nullopt;
  auto picture = metadata::read_cover(*path);
  if (!picture) return std::nullopt;
  return shell::MadeFile{std::move(picture->mime), std::move(picture->bytes)};
}

}  // namespace calyphon::commands
