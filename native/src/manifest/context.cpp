/*
 * Assembles the shell's fixed configuration from the manifest pieces: the identity, the main
 * window, the grant policy, and a page-file reader that decompresses an embedded file by key on
 * each request.
 */
#include "manifest/context.h"

#include "manifest/grants.h"
#include "manifest/identity.h"
#include "manifest/main_window.h"
#include "manifest/page_files.h"

namespace calyphon::manifest {

shell::Context generate_context() {
  return shell::Context{
      .identity = identity(),
      .windows = {main_window()},
      .grants = grant_policy(),
      .page_file = [](std::string_view key) { return read_page_file(embedded_page_files(), key); },
      .window_icon = "/logo.png",
      .made_files = {},  // start-up adds the program's own
  };
}

}  // namespace calyphon::manifest
