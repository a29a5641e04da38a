/*
 * Reports and changes whether the program is the default handler of an extension: the extension is
 * resolved to its type identifier, that identifier to its MIME types, and each MIME type to a
 * handler through the mimeapps lists. Setting a default rewrites the user's list once for all of
 * the type's MIME types.
 */
#include "desktop/file_associations/associations.h"

#include <string>

#include "common/log.h"
#include "desktop/file_associations/desktop_entry.h"
#include "desktop/file_associations/file_types.h"
#include "desktop/file_associations/mimeapps_list.h"

namespace calyphon::desktop {
namespace {

// Rewrites the user's list with the program first in, or taken out of, the defaults of every
// MIME type of `uti`. Answers 0 or the errno of the failed step.
int change_defaults(std::string_view uti, bool on) {
  // Only turning a default on needs the desktop entry; taking it off leaves the entry alone.
  if (on) {
    if (int err = install_desktop_entry(); err != 0) return err;
  }
  const std::string list = user_mimeapps_list();
  std::string text = read_file(list).value_or("");
  // Each MIME type's edit feeds the next, so one write covers them all.
  for (auto mime : mime_types_of(uti)) text = with_default(text, mime, kDesktopId, on);
  return write_file_atomically(list, text);
}

}  // namespace

bool is_default(std::string_view extension) {
  const auto uti = ext_to_uti(extension);
  if (!uti) return false;
  // A MIME type with no handler in any list also fails, since an empty optional never equals the
  // id.
  for (auto mime : mime_types_of(*uti))
    if (default_handler(mime) != kDesktopId) return false;
  return true;
}

bool set_default(std::string_view extension, bool on) {
  const auto uti = ext_to_uti(extension);
  if (!uti) return false;
  const std::string shown(extension);
  if (int err = change_defaults(*uti, on); err != 0) {
    log_line(LogModule::file_associations, LogLevel::error, "ERR: Failed to set default for %s. OSStatus: %d",
             shown.c_str(), err);
    return false;
  }
  log_line(LogModule::file_associations, LogLevel::info, "SUCCESS: Association requested for %s", shown.c_str());
  // A desktop-specific list outranks the user's plain one, so the handler read back here can
  // differ from the one requested.
  if (auto actual = default_handler(mime_types_of(*uti).front()))
    log_line(LogModule::file_associations, LogLevel::info, "VERIFY: Requested %s, actual now: %s", shown.c_str(),
             actual->c_str());
  return true;
}

Json association_states() {
  Json states = Json::object();
  for (auto extension : kAssociationOrder) states[std::string(extension)] = is_default(extension);
  return states;
}

}  // namespace calyphon::desktop
