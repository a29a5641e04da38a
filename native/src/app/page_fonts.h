#pragma once
// The page's Noto Sans faces for Korean, Japanese and Chinese serve the toolkit's own text too
// (the track menu's header, the file dialogs), which would show boxes for those scripts where the
// system has no font for them. The toolkit shapes text from the font files themselves and reads
// no WOFF2, so the faces are written out of the page files the program carries as TrueType files
// into a folder of the user's cache, once; later starts find them there.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "manifest/page_files.h"

namespace calyphon::app {

// The TrueType file name of the page file `key` when it is one of the faces the toolkit is given
// ("/assets/noto-sans-kr-12-400-normal-<hash>.woff2" gives "noto-sans-kr-12-400-normal-<hash>.ttf"):
// the regular weight of the Korean, Japanese and Chinese ranges. Their Latin ranges are left out,
// the system's own fonts drawing those.
std::optional<std::string> toolkit_face_name(std::string_view key);

// Makes `folder` hold the toolkit faces of `files` as TrueType files: writes those missing, and
// removes every other file (an older page's faces). Whether all the faces are there.
bool unpack_toolkit_faces(std::span<const manifest::EmbeddedFile> files, const std::string& folder);

// The above for the program's page, in the user's cache folder, then handed to the toolkit, on a
// thread of its own. A failure is logged; the toolkit draws with the system's fonts alone then.
void offer_page_fonts_to_toolkit();

}  // namespace calyphon::app
