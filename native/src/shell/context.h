#pragma once
// What the application is built from: the program's fixed configuration (identity, the windows
// to open when the loop is ready, the grants) and its embedded page files.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/grants.h"
#include "shell/window.h"

namespace calyphon::shell {

struct Identity {
  std::string product_name;  // also the answer of the application-name query
  std::string version;
  std::string identifier;
  std::string package_name;
  std::string description;
  std::string authors;
};

// A file the program makes when a page asks for it, as opposed to one of the page's own files.
struct MadeFile {
  std::string content_type;
  std::string bytes;
};
// Makes the file a page URL asks for (the whole URL, query included); none answers "not found".
using FileMaker = std::function<std::optional<MadeFile>(std::string_view url)>;

struct Context {
  Identity identity;
  std::vector<WindowSettings> windows;  // created, in this order, once the event loop is ready
  GrantPolicy grants;
  // The page file under `key` ("/index.html"), decompressed; none when the page has no such file.
  std::function<std::optional<std::string>(std::string_view key)> page_file;
  // The key of the page file whose image every window carries as its icon ("/logo.png").
  std::string window_icon;
  // Files made on request, by their page path ("/cover"); they go before the page's own files.
  std::map<std::string, FileMaker, std::less<>> made_files;
};

}  // namespace calyphon::shell
