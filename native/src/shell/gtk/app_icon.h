#pragma once
// The program's icon at the sizes desktops show (task bars, Alt+Tab, launchers), made from one
// square image, the logo: the windows carry them, and the install puts them in the icon theme.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>
#include <string_view>
#include <vector>

namespace calyphon::shell::gtk {

// The sizes of the freedesktop icon theme's folders of fixed size, smallest first.
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256, 512};

struct PixbufUnref {
  void operator()(GdkPixbuf* pixbuf) const { g_object_unref(pixbuf); }
};
using Pixbuf = std::unique_ptr<GdkPixbuf, PixbufUnref>;

// The image at every size of kIconSizes no larger than itself, smallest first: enlarging it would
// add no detail. Empty when the bytes are no image the system can read.
std::vector<Pixbuf> icon_sizes(std::string_view image);

// Every window the program opens from now on, and every dialog, carries the image's icon sizes.
// False, and nothing changes, when the bytes are no image.
bool use_as_window_icon(std::string_view image);

}  // namespace calyphon::shell::gtk
