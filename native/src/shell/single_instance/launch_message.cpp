/*
 * Encodes a launch as NUL-terminated texts behind a fixed tag, and decodes such a message back,
 * rejecting anything too long, untagged or not NUL-ended.
 */
#include "shell/single_instance/launch_message.h"

namespace calyphon::shell::single_instance {
namespace {

constexpr std::string_view kMagic = "CALYPHON-LAUNCH-1";

bool append(std::string& out, std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return false;
  out.append(text);
  out.push_back('\0');
  // Checked after each append, so encoding stops as soon as the total passes the limit.
  return out.size() <= kMaxLaunchMessage;
}

}  // namespace

std::optional<std::string> encode_launch(const Launch& launch) {
  std::string out;
  if (!append(out, kMagic) || !append(out, launch.working_folder)) return std::nullopt;
  for (const auto& arg : launch.args) {
    if (!append(out, arg)) return std::nullopt;
  }
  return out;
}

std::optional<Launch> decode_launch(std::string_view message) {
  // Requiring a final NUL means every find below succeeds; e.g. a message of A, NUL, B, NUL splits
  // into A and B.
  if (message.size() > kMaxLaunchMessage || message.empty() || message.back() != '\0') return std::nullopt;
  std::vector<std::string> texts;
  while (!message.empty()) {
    std::size_t end = message.find('\0');
    texts.emplace_back(message.substr(0, end));
    message.remove_prefix(end + 1);
  }
  if (texts.size() < 2 || texts[0] != kMagic) return std::nullopt;
  Launch launch;
  launch.working_folder = std::move(texts[1]);
  launch.args.assign(std::make_move_iterator(texts.begin() + 2), std::make_move_iterator(texts.end()));
  return launch;
}

}  // namespace calyphon::shell::single_instance
