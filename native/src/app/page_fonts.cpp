#include "app/page_fonts.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <woff2/decode.h>

#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include "common/log.h"
#include "files/private_file.h"
#include "shell/fonts.h"

namespace calyphon::app {
namespace {

constexpr std::string_view kPrefix = "/assets/noto-sans-";
constexpr std::string_view kRegular = "-400-normal-";
constexpr std::string_view kWoff2 = ".woff2";
constexpr std::string_view kFamilies[] = {"kr-", "jp-", "sc-", "tc-"};

bool all_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A face is renamed under its own name only once it is whole, so a file there is the face.
bool present(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

std::optional<std::string> truetype_of(const std::string& woff2) {
  std::string font;
  woff2::WOFF2StringOut out(&font);
  if (!woff2::ConvertWOFF2ToTTF(reinterpret_cast<const std::uint8_t*>(woff2.data()), woff2.size(), &out))
    return std::nullopt;
  font.resize(out.Size());
  return font;
}

}  // namespace

std::optional<std::string> toolkit_face_name(std::string_view key) {
  if (!key.starts_with(kPrefix) || !key.ends_with(kWoff2) || key.find('/', kPrefix.size()) != std::string_view::npos)
    return std::nullopt;
  std::string_view rest = key.substr(kPrefix.size());
  bool family = false;
  for (std::string_view f : kFamilies) family = family || rest.starts_with(f);
  if (!family) return std::nullopt;
  rest.remove_prefix(kFamilies[0].size());
  auto regular = rest.find(kRegular);
  if (regular == std::string_view::npos || !all_digits(rest.substr(0, regular))) return std::nullopt;
  std::string_view name = key.substr(key.rfind('/') + 1);
  name.remove_suffix(kWoff2.size());
  return std::string(name) + ".ttf";
}

bool unpack_toolkit_faces(std::span<const manifest::EmbeddedFile> files, const std::string& folder) {
  bool complete = true;
  std::set<std::string, std::less<>> faces;
  for (const auto& file : files) {
    auto name = toolkit_face_name(file.key);
    if (!name) continue;
    std::string path = folder + "/" + *name;
    faces.insert(std::move(*name));
    if (present(path)) continue;
    auto woff2 = manifest::read_page_file(files, file.key);
    auto font = woff2 ? truetype_of(*woff2) : std::nullopt;
    complete = font && files::replace_privately(path, *font) && complete;
  }
  std::error_code error;
  std::vector<std::filesystem::path> others;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (!faces.contains(entry.path().filename().string())) others.push_back(entry.path());
  for (const auto& other : others) unlink(other.c_str());
  return complete && !error;
}

void offer_page_fonts_to_toolkit() {
  // Writing the faces out takes about half a second the first time: it runs beside the start-up,
  // and the folder reaches the toolkit on the main thread once it is made (long before a menu or
  // a file dialog is opened).
  std::thread([] {
    const std::string cache = g_get_user_cache_dir();
    const std::string own = cache + "/calyphon";
    const std::string folder = own + "/fonts";
    if (!files::make_private_folder(cache, own) || !files::make_private_folder(own, folder)) {
      log_line(LogModule::program, LogLevel::warning, "no private folder %s for the page's fonts", folder.c_str());
      return;
    }
    if (!unpack_toolkit_faces(manifest::embedded_page_files(), folder))
      log_line(LogModule::program, LogLevel::warning, "some of the page's fonts could not be written to %s",
               folder.c_str());
    // The faces that are there serve even when some could not be written.
    shell::add_font_folder_soon(folder);
  }).detach();
}

}  // namespace calyphon::app
