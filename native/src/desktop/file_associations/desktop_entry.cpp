#include "desktop/file_associations/desktop_entry.h"

#include <filesystem>

#include "common/product.h"
#include "desktop/file_associations/file_types.h"
#include "desktop/file_associations/mimeapps_list.h"

namespace calyphon::desktop {
namespace {

// An Exec argument quoted as the desktop entry format wants it: inside double quotes, with
// '"', '`', '$' and '\' escaped by a backslash and '%' doubled so no field code is read into it.
// The value is unescaped as a string first, so every backslash of the quoting is written twice
// and a literal backslash becomes four.
std::string quoted_exec_argument(const std::string& argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '\\') {
      quoted += "\\\\\\\\";
      continue;
    }
    if (c == '"' || c == '`' || c == '$') quoted += "\\\\";
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return quoted + "\"";
}

// A value of the string type, with the escapes the format reads in it.
std::string string_value(const std::string& text) {
  std::string value;
  for (char c : text) {
    switch (c) {
      case '\\':
        value += "\\\\";
        break;
      case '\n':
        value += "\\n";
        break;
      case '\t':
        value += "\\t";
        break;
      case '\r':
        value += "\\r";
        break;
      default:
        value += c;
    }
  }
  return value;
}

}  // namespace

std::string desktop_entry_text(const std::string& executable) {
  std::string mime;
  for (auto type : all_mime_types()) mime += std::string(type) + ";";
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=CALYPHON\n"
         "Comment=A High-Performance Music Player\n"
         "Exec=" +
         quoted_exec_argument(executable) +
         " %F\n"
         "Icon=" +
         std::string(kBundleIdentifier) +
         "\n"
         "Terminal=false\n"
         "Categories=AudioVideo;Audio;Player;\n"
         "MimeType=" +
         mime +
         "\n"
         // The windows' X11 class is the executable's name: docks tie them to this entry by it.
         "StartupWMClass=" +
         string_value(std::filesystem::path(executable).filename().string()) + "\n";
}

std::string executable_from_link(std::string link_target) {
  constexpr std::string_view kDeleted = " (deleted)";
  if (link_target.ends_with(kDeleted)) link_target.resize(link_target.size() - kDeleted.size());
  return link_target;
}

int install_desktop_entry() {
  std::error_code ec;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ec.value();
  const std::string path = user_data_dir() + "/applications/" + kDesktopId;
  const std::string text = desktop_entry_text(executable_from_link(executable.string()));
  if (read_file(path) == text) return 0;
  return write_file_atomically(path, text);
}

}  // namespace calyphon::desktop
