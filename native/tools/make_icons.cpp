// Build tool: the program's icon theme folder, the logo at each icon size it allows.
//
//   make_icons <logo> <theme folder>
//
// Writes <theme folder>/<size>x<size>/apps/com.quillmoor.calyphon.png for each size, the same
// sizes the windows carry, after emptying the folder so a smaller logo leaves no stale size.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "common/product.h"
#include "shell/gtk/app_icon.h"

namespace fs = std::filesystem;
using calyphon::shell::gtk::icon_sizes;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_icons <logo> <theme folder>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string logo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto icons = icon_sizes(logo);
  if (icons.empty()) {
    std::cerr << "make_icons: " << argv[1] << " is no image\n";
    return 1;
  }
  const fs::path theme = argv[2];
  fs::remove_all(theme);
  for (const auto& icon : icons) {
    const int size = gdk_pixbuf_get_width(icon.get());
    const fs::path folder = theme / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    fs::create_directories(folder);
    const std::string path = (folder / (std::string(calyphon::kBundleIdentifier) + ".png")).string();
    GError* error = nullptr;
    if (!gdk_pixbuf_save(icon.get(), path.c_str(), "png", &error, nullptr)) {
      std::cerr << "make_icons: " << path << ": " << error->message << "\n";
      g_error_free(error);
      return 1;
    }
  }
  return 0;
}
