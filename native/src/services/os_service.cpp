/*
 * Answers the "os" commands from fixed texts, the kernel's uname() fields and the locale
 * environment variables. arch and version each call uname() afresh, and locale turns the first
 * non-empty of LC_ALL, LC_MESSAGES and LANG into a tag.
 */
#include "services/os_service.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace calyphon::services {
namespace {

utsname system_name() {
  utsname u{};
  uname(&u);
  return u;
}

std::string arch_name() {
  std::string machine = system_name().machine;
  // Any four-character name of the form i?86, such as "i686", gives "x86"; "x86_64" has six
  // characters and passes through as is.
  if (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86") return "x86";
  if (machine == "armv7l" || machine == "armv6l") return "arm";
  return machine;
}

// The locale the user's messages are in, by the environment's order of precedence.
std::string environment_locale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return "";
}

}  // namespace

std::optional<std::string> locale_tag(const std::string& posix_locale) {
  // Cuts at the first '.' or '@', dropping codeset and modifier: "de_DE.UTF-8@euro" gives "de_DE",
  // then "de-DE". With neither present, npos makes substr keep the whole text.
  std::string tag = posix_locale.substr(0, posix_locale.find_first_of(".@"));
  if (tag.empty() || tag == "C" || tag == "POSIX") return std::nullopt;
  for (auto& c : tag)
    if (c == '_') c = '-';
  return tag;
}

OsService::OsService() : CommandService("os") {
  answering("os_type", [](auto&, auto&, auto&) -> Result<Json> { return Json("linux"); });
  answering("platform", [](auto&, auto&, auto&) -> Result<Json> { return Json("linux"); });
  answering("family", [](auto&, auto&, auto&) -> Result<Json> { return Json("unix"); });
  answering("arch", [](auto&, auto&, auto&) -> Result<Json> { return Json(arch_name()); });
  answering("version", [](auto&, auto&, auto&) -> Result<Json> { return Json(system_name().release); });
  answering("exe_extension", [](auto&, auto&, auto&) -> Result<Json> { return Json(""); });
  answering("locale", [](auto&, auto&, auto&) -> Result<Json> {
    auto tag = locale_tag(environment_locale());
    return tag ? Json(*tag) : Json(nullptr);
  });
}

}  // namespace calyphon::services
