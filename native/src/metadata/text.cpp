#include "metadata/text.h"

#include <glib.h>

namespace calyphon::metadata {

bool is_valid_utf8(std::string_view bytes) {
  return g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
}

std::string utf8_lossy(std::string_view bytes) {
  if (is_valid_utf8(bytes)) return std::string(bytes);
  gchar* fixed = g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size()));
  std::string out(fixed);
  g_free(fixed);
  return out;
}

std::string unicode_lower(std::string_view utf8) {
  gchar* lower = g_utf8_strdown(utf8.data(), static_cast<gssize>(utf8.size()));
  std::string out(lower);
  g_free(lower);
  return out;
}

std::string_view trim_unicode(std::string_view utf8) {
  const char* begin = utf8.data();
  const char* end = begin + utf8.size();
  while (begin < end && g_unichar_isspace(g_utf8_get_char(begin))) begin = g_utf8_next_char(begin);
  while (end > begin) {
    const char* last = g_utf8_find_prev_char(begin, end);
    if (last == nullptr || !g_unichar_isspace(g_utf8_get_char(last))) break;
    end = last;
  }
  return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

std::string_view first_word(std::string_view utf8) {
  const std::string_view rest = trim_unicode(utf8);
  const char* end = rest.data();
  const char* stop = rest.data() + rest.size();
  while (end < stop && !g_unichar_isspace(g_utf8_get_char(end))) end = g_utf8_next_char(end);
  return rest.substr(0, static_cast<std::size_t>(end - rest.data()));
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace calyphon::metadata
