#include "commands/library/cover_file.h"

#include "metadata/cover_link.h"
#include "metadata/extract.h"
#include "shell/bridge_message.h"

namespace calyphon::commands {

std::optional<shell::MadeFile> cover_file(std::string_view url) {
  auto path = metadata::cover_link_file(url);
  // The bound every command's path argument has; read_cover refuses what is no regular file.
  if (!path || path->size() > shell::kMaxPathOrLabelBytes) return std::nullopt;
  auto picture = metadata::read_cover(*path);
  if (!picture) return std::nullopt;
  return shell::MadeFile{std::move(picture->mime), std::move(picture->bytes)};
}

}  // namespace calyphon::commands
