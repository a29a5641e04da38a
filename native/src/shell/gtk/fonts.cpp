#include "shell/fonts.h"

#include <fontconfig/fontconfig.h>
#include <glib.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "common/log.h"

namespace calyphon::shell {

Status add_font_folder(const std::string& folder) {
  // Into the current configuration, the one the toolkit lays its text out with. Fontconfig keeps
  // what it learnt of the folder in its cache, so only the first start after the files changed
  // reads them all.
  if (!FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(folder.c_str())))
    return Error{"the fonts in " + folder + " cannot be used"};
  // The toolkit's font map keeps the font lists it sorted for text laid out so far; it sorts them
  // again with the new faces among them.
  PangoFontMap* fonts = pango_cairo_font_map_get_default();
  if (PANGO_IS_FC_FONT_MAP(fonts)) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fonts));
  return Ok{};
}

void add_font_folder_soon(const std::string& folder) {
  // Reading the folder makes fontconfig's cache of it, which the addition then only reads.
  if (FcCache* cache = FcDirCacheRead(reinterpret_cast<const FcChar8*>(folder.c_str()), FcFalse, nullptr))
    FcDirCacheUnload(cache);
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        const auto* added_folder = static_cast<const std::string*>(data);
        if (Status added = add_font_folder(*added_folder); !added)
          log_line(LogModule::program, LogLevel::warning, "%s", added.error().c_str());
        return G_SOURCE_REMOVE;
      },
      new std::string(folder), [](gpointer data) { delete static_cast<std::string*>(data); });
}

}  // namespace calyphon::shell
