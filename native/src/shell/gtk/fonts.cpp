#include "shell/fonts.h"

#include <fontconfig/fontconfig.h>

namespace calyphon::shell {

Status add_font_folder(const std::string& folder) {
  // Into the current configuration, the one the toolkit lays its text out with. Fontconfig keeps
  // what it learnt of the folder in its cache, so only the first start after the files changed
  // reads them all.
  if (!FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(folder.c_str())))
    return Error{"the fonts in " + folder + " cannot be used"};
  return Ok{};
}

}  // namespace calyphon::shell
